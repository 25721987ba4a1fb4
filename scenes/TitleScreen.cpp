/*
 * Starts three endless back-and-forth tweens and binds the two buttons, all within Start. A
 * picture that was left null is simply passed over.
 */
#include "scenes/TitleScreen.h"

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/References.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "services/MissionsManager.h"

void TitleScreen::References(ReferenceVisitor& v) { REFERENCES(v, title, coin, diamond, btnPlay, btnShowcase); }

void TitleScreen::Start() {
    if (title) DOScale(title, 1.06f, 1.2f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    // The upper end is measured from where the coin stands when Start runs: placed at y 100, it
    // swings between 100 and 118.
    if (coin) DOLocalMoveY(coin, coin->localPosition.y + 18, 0.9f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    if (diamond) DOLocalRotate(diamond, {0, 0, 12}, 1.4f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    // PLAY goes to the first lobby page through the loading scene; the showcase is the developer's.
    BindClick(btnPlay, this, [] {
        if (MissionsManager* missions = MissionsManager::Instance()) missions->LoadLevel(MissionLevel::LobbyScene);
    });
    BindClick(btnShowcase, this, [] { SceneManager::LoadScene("Showcase"); });
    if (btnShowcase) btnShowcase->gameObject->SetActive(Application::developerMode);
}
