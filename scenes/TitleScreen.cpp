#include "scenes/TitleScreen.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"

void TitleScreen::RemapReferences(const CloneMap& m) {
    title = m.Remap(title);
    coin = m.Remap(coin);
    diamond = m.Remap(diamond);
    btnPlay = m.Remap(btnPlay);
}

void TitleScreen::Start() {
    if (title) DOScale(title, 1.06f, 1.2f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    if (coin) DOLocalMoveY(coin, coin->localPosition.y + 18, 0.9f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    if (diamond) DOLocalRotate(diamond, {0, 0, 12}, 1.4f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    if (btnPlay) btnPlay->onClick.Add([] { SceneManager::LoadScene("Showcase"); }, this);
}
