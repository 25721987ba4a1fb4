#pragma once
// The sandbox store's test-purchase dialog, on the persistent object so it opens over every scene, with
// the purchase bridge beside it; in developer mode also the developer's counter of every product.
class GameObject;

void BuildPurchaseModal(GameObject* manager);
