/*
 * Two entry points that take the machine scene's parts and leave them unchanged.
 */
#include "reels/PresentationBuilders.h"

#include "scenes/MachineSceneParts.h"

void BuildWinPresentation(MachineSceneParts& parts) {}
void BuildFreeSpinLayout(MachineSceneParts& parts) {}
