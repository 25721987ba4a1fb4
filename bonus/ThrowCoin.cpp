/*
 * Throws copies of the gem template towards EndPos, each with its own random size, start, spin and
 * flight time, then fades and destroys them. Start has to read EndPos before a throw can aim at
 * the landing object. Gem 0 carries the bet to the experience bar when it lands, so a throw
 * updates the bar at most once however many gems fly.
 */
#include "bonus/ThrowCoin.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Tween.h"
#include "hud/UITopController.h"

ThrowCoin* ThrowCoin::instance = nullptr;

void ThrowCoin::Awake() {
    instance = this;
    CoinThrow::current = this;
}

void ThrowCoin::Start() {
    if (EndPosOBJ) EndPos = EndPosOBJ->localPosition;
}

void ThrowCoin::OnDestroy() {
    // Cleared only while they still point here, so a thrower that has registered since keeps its
    // place.
    if (instance == this) instance = nullptr;
    if (CoinThrow::current == this) CoinThrow::current = nullptr;
}

void ThrowCoin::References(ReferenceVisitor& v) { REFERENCES(v, EmeraldPrefab, EndPosOBJ); }

void ThrowCoin::UpdateExpBar(int64_t BetCoinsNow) {
    if (UITopController::instance) UITopController::instance->SetExpView(BetCoinsNow);
}

void ThrowCoin::Throwing(int EmeraldNum, int64_t BetCoinsNow) {
    if (EmeraldNum <= 0) return;
    if (!EmeraldPrefab) {
        // No gems to show, but the experience bar (and so the level-up) must still follow the bet.
        Debug::LogError("ThrowCoin: no gem template");
        UpdateExpBar(BetCoinsNow);
        return;
    }
    for (int i = 0; i < EmeraldNum; ++i) {
        GameObject* gem = GameObject::Instantiate(EmeraldPrefab, gameObject);
        gem->SetActive(true);

        // Later gems may be smaller and fly a little longer, within bounds.
        float size = Random::PresentationRange(1.0f - 0.08f * float(i), 1.1f);
        // From gem 12 on the lower bound is 0.04 and then negative, so a draw too small to see, or
        // one that would mirror the gem, is made again.
        if (size <= 0.1f) size = Random::PresentationRange(0.1f, 1.0f);
        // Gem 0 takes 1.5 s and no later gem takes less; gem 10 takes up to 2.5 s. The cap below
        // matters from gem 16 on.
        float duration = Random::PresentationRange(1.5f, 1.5f + 0.1f * float(i));
        if (duration > 3.0f) duration = Random::PresentationRange(1.5f, 3.0f);

        gem->localScale = Vector3::one() * size;
        const float sx = Random::PresentationRange(-50.0f, 50.0f);
        const float sy = Random::PresentationRange(-50.0f, 50.0f);
        const float sz = Random::PresentationRange(-50.0f, 50.0f);
        gem->localPosition = {sx, sy, sz};

        const float turns = Random::PresentationRange(1.0f, 3.0f);
        const float endX = EndPos.x + Random::PresentationRange(-100.0f, 100.0f);
        const float peakY = EndPos.y + float(Random::PresentationRange(100, 200));

        Vector3 spin = gem->localEulerAngles;
        // FastBeyond360 keeps the whole turns: 2.5 turns add 900 degrees, which a shortest-way
        // rotation would cut to a half turn.
        spin.z += turns * 360.0f;
        DOLocalRotate(gem, spin, duration, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
        // Steady x against y that slows to the peak and speeds up after it makes the arc; both
        // halves of y together last as long as x.
        DOLocalMoveX(gem, endX, duration)->SetEase(Ease::Linear);
        const bool first = i == 0;
        Handle<GameObject> thrown(gem);
        Handle<ThrowCoin> self(this);
        DOTween::Sequence()
            ->Append(DOLocalMoveY(gem, peakY, duration * 0.5f)->SetEase(Ease::OutQuad))
            ->Append(DOLocalMoveY(gem, EndPos.y, duration * 0.5f)->SetEase(Ease::InQuad))
            ->AppendCallback([self, thrown, first, BetCoinsNow] {
                GameObject* g = thrown.Get();
                // Either object can be destroyed during the flight, and then the landing is
                // skipped.
                if (self && g) self->Landed(g, first, BetCoinsNow);
            });
    }
}

void ThrowCoin::Landed(GameObject* gem, bool first, int64_t BetCoinsNow) {
    // Done before the picture test, so a gem without an Image still updates the bar.
    if (first) UpdateExpBar(BetCoinsNow);
    Image* picture = gem->GetComponent<Image>();
    if (!picture) {
        Object::Destroy(gem);
        return;
    }
    Handle<GameObject> thrown(gem);
    DOFade(picture, 0.0f, 0.5f)->OnComplete([thrown] {
        if (GameObject* g = thrown.Get()) Object::Destroy(g);
    });
}
