#pragma once
// The start scene's behaviour: the title gently breathes, coins bob, and the play button opens the showcase.
#include "engine/Component.h"

class Button;
class GameObject;

class TitleScreen : public Component {
public:
    COMPONENT(TitleScreen)
    GameObject* title = nullptr;
    GameObject* coin = nullptr;
    GameObject* diamond = nullptr;
    Button* btnPlay = nullptr;
    void RemapReferences(const CloneMap& m) override;
    void Start() override;
};
