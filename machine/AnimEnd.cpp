#include "machine/AnimEnd.h"

#include "engine/GameObject.h"

AnimEnd* AnimEnd::instance = nullptr;

void AnimEnd::Awake() { instance = this; }

void AnimEnd::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AnimEnd::RemapReferences(const CloneMap& map) {
    for (auto*& g : Stacks) g = map.Remap(g);
    for (auto*& g : FisrtCard) g = map.Remap(g);
    MachineView = map.Remap(MachineView);
    AnimEndView = map.Remap(AnimEndView);
}

void AnimEnd::StackAnimBegin() {
    if (!NeedOpenView) return;
    for (GameObject* stack : Stacks)
        if (stack && MachineView) stack->SetParent(MachineView, true);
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
