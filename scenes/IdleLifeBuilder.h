#pragma once
// The life of a resting machine (reels/IdleLife.h): the motes, glints and soft lights over the background,
// the side lamps in chase order, and the component that moves them. Built after the win presentation, whose
// side lamps it borrows.
#include "scenes/MachineSceneParts.h"

void BuildIdleLife(MachineSceneParts& parts);
