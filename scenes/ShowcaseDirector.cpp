/*
 * Keeps the showcase moving: Start sets endless tweens going on the parts the scene hands over,
 * and Boom lays camera and particle effects over them. Boom runs from the effects button and once
 * by timer, a second after Start. A part left null gets no tween.
 */
#include "scenes/ShowcaseDirector.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Polyline.h"
#include "engine/References.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/MyExtension.h"

void ShowcaseDirector::References(ReferenceVisitor& v) {
    REFERENCES(v, card, radial, bar, line, fountain, counter, glow, btnEffects, btnBack);
}

void ShowcaseDirector::Start() {
    // A card turning over and over about the vertical axis.
    if (card) DOLocalRotate(card, {0, 360, 0}, 2.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear)->SetLoops(-1);
    // Restart jumps from full back to the starting fill; the bar's Yoyo below runs back down
    // instead, so its whole cycle takes 3 seconds.
    if (radial) DOFillAmount(radial, 1.0f, 2.5f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Restart);
    if (bar) DOFillAmount(bar, 1.0f, 1.5f)->SetEase(Ease::InOutQuad)->SetLoops(-1, LoopType::Yoyo);
    if (line) DOColor(line, Color::Hex(0x35e0ff), 0.8f)->SetLoops(-1, LoopType::Yoyo);
    if (fountain) fountain->Play();
    if (counter)
        DOTween::To([this] { return shown_; },
                    [this](int64_t v) {
                        // The tween reads its current value from shown_, so the number is kept
                        // apart from the formatted text.
                        shown_ = v;
                        counter->text = MyExtension::ToStringN0(v);
                    },
                    int64_t(1234567), 3.0f)
            ->SetLoops(-1, LoopType::Restart);
    if (glow) InvokeRepeating("Glow", 0.5f, 0.5f, [this] { glow->SetBool("On", !glow->GetBool("On")); });
    BindClick(btnEffects, this, [this] { Boom(); });
    BindClick(btnBack, this, [] { SceneManager::LoadScene("StartScene"); });
    Invoke("FirstBoom", 1.0f, [this] { Boom(); });
}

void ShowcaseDirector::Boom() {
    if (Camera* cam = Camera::main()) {
        cam->Shake(0.6f, 10);
        cam->ShockWave({0, 0}, 1.2f);
        cam->WaterDrop({300, -100}, 2.0f);
        cam->RadialBlur(0.8f);
    }
    if (fountain) {
        fountain->burst = 40;
        fountain->Play();
    }
    // Shakes only the scale, so the endless rotation begun in Start is left alone.
    if (card) DOShakeScale(card, 0.5f, 0.3f, 10, 90, true);
}
