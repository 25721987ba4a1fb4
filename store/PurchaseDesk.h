#pragma once
// A developer's counter of every product (developer mode only, key B): one buy control per product, so a
// script can buy any pack or offer in any scene as the stores' buttons would, whether or not the scene
// carries a store. Nothing of the game's own interface opens it.
#include "engine/Component.h"

class GameObject;

class PurchaseDesk : public Component {
public:
    COMPONENT(PurchaseDesk)

    GameObject* panel = nullptr;

    void Toggle();

    void Start() override;
    void Update() override;
    void References(ReferenceVisitor& v) override;
};
