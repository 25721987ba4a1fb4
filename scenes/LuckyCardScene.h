#pragma once
// The lucky card of a machine scene: its entry button beside the win box and the gamble panel.
struct MachineSceneParts;
class UILuckyCardPanel;

UILuckyCardPanel* BuildLuckyCard(MachineSceneParts& parts);
