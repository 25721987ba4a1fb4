#pragma once
// Builders of the win presentation and of the free-spin layouts of a machine scene.
struct MachineSceneParts;

// The line display, the celebration with its banners and amount, the win summary panel, the symbol
// animation table and the cell highlight template (MachineController::winCellAnim).
void BuildWinPresentation(MachineSceneParts& parts);
// The free-spin layout, picture sets and sticky wilds the machine's settings row asks for, the tube lights
// and the decoration animators; also MachineController::transitionAnim.
void BuildFreeSpinLayout(MachineSceneParts& parts);
