/*
 * Ties a card to the stack it sits in: Awake finds the stack and the image, and Start copies the
 * machine's speed and the stack's geometry into the card.
 */
#include "reels/CardScript.h"

#include "core/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "reels/StackScript.h"

void CardScript::Awake() {
    _stackScript = gameObject->GetComponentInParent<StackScript>();
    if (!CardImage) CardImage = gameObject->GetComponentInChildren<Image>(true);
    TypeOfCard = CardType::A1;
}

void CardScript::Start() {
    if (MachineController::curMachine) _animaSpeed = MachineController::curMachine->AnimaSpeed;
    // Remembers the index the card has at this moment, so VectorIndex must be set before Start
    // runs.
    _oriIndex = VectorIndex;
    ResetData();
}

void CardScript::RemapReferences(const CloneMap& map) {
    CardImage = map.Remap(CardImage);
    _stackScript = map.Remap(_stackScript);
}

void CardScript::ResetData() {
    // A card outside a stack keeps the position and height it already had.
    if (!_stackScript) return;
    _topPos = _stackScript->TopPos;
    _oneHeight = static_cast<float>(_stackScript->OneHeight);
}

void CardScript::CardAnima() {}
void CardScript::Step() {}
void CardScript::CardAnima_Stop() {}
void CardScript::SetCardImage() {}
void CardScript::SetRealCardImage() {}
void CardScript::Old18200B7Align() {}
CardType CardScript::GetRandomType() { return CardType::A1; }
