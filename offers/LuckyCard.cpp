/*
 * Shows or hides a card's back and scales the card to match, with the back's active state as the
 * only face-up record.
 */
#include "offers/LuckyCard.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/References.h"

void LuckyCard::SetFaceUp(bool faceUp) {
    if (imgBg) imgBg->gameObject->SetActive(!faceUp);
    gameObject->localScale = faceUp ? Vector3::one() : Vector3(1.2f, 1.2f, 1.2f);
}

bool LuckyCard::IsFaceUp() const { return !imgBg || !imgBg->gameObject->activeSelf(); }

void LuckyCard::References(ReferenceVisitor& v) { REFERENCES(v, imgType, imgBg); }
