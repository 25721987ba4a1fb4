#pragma once
// The start scene's behaviour: the title gently breathes, coins bob, and the play button goes to the lobby
// (a developer run also has a button to the showcase of the game's pictures and effects).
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
    Button* btnShowcase = nullptr;  // developer mode only
    void References(ReferenceVisitor& v) override;
    void Start() override;
};
