/*
 * Defines the three interface builders with bodies that add nothing.
 */
#include "profile/HudBuilders.h"

#include "scenes/MachineSceneParts.h"

void BuildSharedUI(GameObject* root) {}
void BuildSpinSlider(GameObject* root) {}
void BuildMachineHud(MachineSceneParts& parts) {}
