#pragma once
// Builders of the piggy bank's panel and of the diamond chest.
class GameObject;
class UITopController;

// The piggy-bank panel on a top bar (lobby or machine): it becomes the bar's PiggyUI, and the bar's full
// mark objBtnPiggyFull is handed to it. root is the bar's own object (the panel draws over its mask).
void BuildPiggyPanel(GameObject* root, UITopController* top);
// The diamond chest of a machine scene on its overlay, centred on the canvas, hidden until the reward
// ladder offers it.
void BuildDiamondChest(GameObject* overlay);
