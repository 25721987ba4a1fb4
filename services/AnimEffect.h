#pragma once
// The entry animation of one object, played each time the object is shown: a move from where it was made
// to endPos, a growth (or an endless pulse) between two scales, or a fade to endAlpha, after a delay.
// Hiding the object stops the animation and finishes its tweens, so it shows again from the start.
//
// Set the fields before the object is first shown: the start position is taken when the component is made.
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Routine.h"

enum class animType { move = 0, scale = 1, fade = 2 };

class AnimEffect : public Component {
public:
    COMPONENT(AnimEffect)

    animType type = animType::move;
    float delayTime = 0.0f;
    float duringTime = 0.25f;
    Vector3 endPos;
    Vector3 startPos;  // taken when the component is made
    float startScaleRate = 0.0f;
    float endScaleRate = 1.0f;
    float endAlpha = 1.0f;
    // For scale: pulse for ever between the two rates.
    bool isLoop = false;
    Ease myEase = Ease::OutBack;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine PlayAnim();
    void FinishTweens();
};
