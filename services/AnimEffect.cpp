#include "services/AnimEffect.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Tween.h"

namespace {
constexpr const char* kPlayAnim = "PlayAnim";
}

void AnimEffect::Awake() {
    // The user interface places objects by their anchored position, which is the local one here.
    startPos = gameObject->localPosition;
}

void AnimEffect::OnEnable() {
    gameObject->localPosition = startPos;
    StartCoroutine(PlayAnim(), kPlayAnim);
}

void AnimEffect::OnDisable() {
    StopCoroutine(kPlayAnim);
    FinishTweens();
}

void AnimEffect::FinishTweens() {
    // Finished tweens jump to their ends; the endless pulse is stopped outright, or it would go on under
    // the next showing's pulse.
    DOTween::Kill(gameObject, true);
    if (auto* graphic = gameObject->GetComponent<Graphic>()) DOTween::Kill(graphic, true);
}

Routine AnimEffect::PlayAnim() {
    GameObject* g = gameObject;
    Graphic* graphic = g->GetComponent<Graphic>();
    g->localScale = Vector3::zero();
    if (type == animType::fade && graphic) DOFade(graphic, 0, 0.1f)->Complete();
    co_await WaitSeconds(delayTime);
    g->localScale = Vector3::one();
    switch (type) {
        case animType::move:
            DOLocalMove(g, endPos, duringTime)->SetEase(myEase);
            break;
        case animType::scale:
            g->localScale = Vector3::one() * startScaleRate;
            if (isLoop) {
                auto pulse = DOTween::Sequence();
                pulse->Append(DOScale(g, endScaleRate, duringTime)->SetEase(myEase));
                pulse->Append(DOScale(g, startScaleRate, duringTime));
                pulse->SetLoops(-1)->SetTarget(g)->SetLink(g);
            } else {
                DOScale(g, endScaleRate, duringTime)->SetEase(myEase);
            }
            break;
        case animType::fade:
            if (graphic) DOFade(graphic, endAlpha, duringTime);
            break;
    }
}
