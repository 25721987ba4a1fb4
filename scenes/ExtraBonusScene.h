#pragma once
// The treasure map of a machine scene: the count beside the reels, and over the machine the map with its ten
// fragment slots, the flying fragment, the box game, its result, the first-time tip and the confirmation for
// leaving the machine.
struct MachineSceneParts;

// Builds the map under the scene's dispatcher (so it stands over the bars like the bonus games) and its count
// on the machine's overlay.
void BuildExtraBonus(MachineSceneParts& parts);
