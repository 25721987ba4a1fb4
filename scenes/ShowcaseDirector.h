#pragma once
// The showcase scene's behaviour: every kind of thing the renderer draws, kept moving, and a button that
// sets off the screen effects.
#include "engine/Component.h"

class Button;
class GameObject;
class Image;
class Polyline;
class ParticleEffect;
class Text;
class Animator;

class ShowcaseDirector : public Component {
public:
    COMPONENT(ShowcaseDirector)
    GameObject* card = nullptr;
    Image* radial = nullptr;
    Image* bar = nullptr;
    Polyline* line = nullptr;
    ParticleEffect* fountain = nullptr;
    Text* counter = nullptr;
    Animator* glow = nullptr;
    Button* btnEffects = nullptr;
    Button* btnBack = nullptr;
    void References(ReferenceVisitor& v) override;
    void Start() override;

private:
    void Boom();
    int64_t shown_ = 0;
};
