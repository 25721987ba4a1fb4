/*
 * Moves the reel columns between two parents as a spin begins and ends. A column's first card is
 * shifted down by 960 units shortly before the column is handed to AnimEndView, and the next begin
 * brings columns and cards back.
 */
#include "machine/AnimEnd.h"

#include "engine/GameObject.h"
#include "engine/References.h"

AnimEnd* AnimEnd::instance = nullptr;

void AnimEnd::Awake() { instance = this; }

void AnimEnd::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AnimEnd::References(ReferenceVisitor& v) { REFERENCES(v, Stacks, FisrtCard, MachineView, AnimEndView); }

void AnimEnd::StackAnimBegin() {
    if (!NeedOpenView) return;
    for (GameObject* stack : Stacks)
        if (stack && MachineView) stack->SetParent(MachineView, true);
    // Undoes the shift from StackAnimReadyToEnd, which would otherwise add up from spin to spin.
    for (GameObject* card : FisrtCard)
        if (card) card->localPosition = {0, 0, 0};
}

void AnimEnd::StackAnimReadyToEnd(int RowIndex) {
    if (!NeedOpenView || RowIndex < 0 || RowIndex >= static_cast<int>(FisrtCard.size())) return;
    if (GameObject* card = FisrtCard[RowIndex]) card->localPosition.y -= 960;
}

void AnimEnd::StackAnimEnd(int RowIndex) {
    if (RowIndex < 0 || RowIndex >= static_cast<int>(Stacks.size()) || !AnimEndView) return;
    if (GameObject* stack = Stacks[RowIndex]) stack->SetParent(AnimEndView, true);
}
