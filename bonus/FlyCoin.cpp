#include "bonus/FlyCoin.h"

#include "bonus/GrabCoin.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Tween.h"

void FlyCoin::References(ReferenceVisitor& v) { REFERENCES(v, imgCoin); }

void FlyCoin::Awake() {
    screenWidth = kCanvasWidth;
    // The grab is the press itself, not a click: a coin flies on while the finger is down.
    if (Button* button = gameObject->GetComponent<Button>()) button->onPress.Add(this, [this] { OnPointerDown(); });
}

void FlyCoin::ResetTransform() {
    // Where and how fast a coin flies only changes how the game looks, never a draw of the outcome: the
    // presentation stream.
    coinSpeed = float(Random::PresentationRange(10, 20));
    DOTween::Kill(gameObject);  // the shrink at the end of a game
    gameObject->localScale = Vector3::one();
    const float width = float(screenWidth);
    const float x = -1.5f * width + Random::PresentationValue() * width;
    float y = Random::PresentationValue() * GrabCoin::AREA_Y;
    if (Random::PresentationRange(0, 100) <= 50) y = -y;
    gameObject->localPosition = {x, y, gameObject->localPosition.z};
    gameObject->SetActive(true);
}

void FlyCoin::OnPointerDown() {
    if (GrabCoin* game = GrabCoin::instance) game->OnBtnGrab(this);
}
