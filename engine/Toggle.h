#pragma once
// An on/off switch: a click on the Button of its object flips isOn; the check mark shows while it is on.
#include "engine/Component.h"
#include "engine/Event.h"

class Button;
class GameObject;

class Toggle : public Component {
public:
    COMPONENT(Toggle)

    bool isOn = false;
    GameObject* checkmark = nullptr;
    Event<bool> onValueChanged;

    void SetIsOn(bool on);

    void Awake() override;
    void References(ReferenceVisitor& v) override;

private:
    void Show();
};
