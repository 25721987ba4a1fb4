#pragma once
// Builders of the bars, spin controls, message panels, dispatcher and gem throw.
struct MachineSceneParts;
class GameObject;

// The machines' shared interface under root (a hidden template object under the persistent object, or a
// scene canvas): top bar, bottom bar with the spin button and level-up planes, message panels, and a
// dispatcher of its own (a machine scene that carries one keeps its own).
void BuildSharedUI(GameObject* root);
// The spin meter under root (its template).
void BuildSpinSlider(GameObject* root);
// The machine scene's own dispatcher with its panels (BonusFather, BonusBFather, imgTransition) and the
// gem throw landing on the experience bar.
void BuildMachineHud(MachineSceneParts& parts);
