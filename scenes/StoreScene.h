#pragma once
// The coin store and the diamond store: a gold-framed panel over a dimmed backdrop with its banner title,
// the packs in a grid (each a buy control named "btnBuy_<product>"), and a close button. They stand above
// the bars and below the test-purchase dialog, which lives on the persistent object and is drawn last.
class GameObject;
class UIDiamondShop;
class UIShopPanel;

// The coin store; on a machine it also offers the way back to the lobby's free bonuses.
UIShopPanel* BuildCoinStore(GameObject* root, bool machine);
UIDiamondShop* BuildDiamondStore(GameObject* root);
// Both stores, the coin store first.
void BuildStores(GameObject* root, bool machine);
