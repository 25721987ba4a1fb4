#pragma once
// The adverts on the persistent object: the sandbox network's test advert, the advert-wait panel, the
// network itself (when --adverts asks for one) and the advert manager with its two doors. Both panels
// stand over every scene.
class GameObject;

void BuildAdverts(GameObject* manager);
