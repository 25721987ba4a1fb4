/*
 * Publishes the component through a static pointer, which OnDestroy clears only if it still points
 * here.
 */
#include "reels/New3atkFreeSpin.h"

New3atkFreeSpin* New3atkFreeSpin::instance = nullptr;

void New3atkFreeSpin::Awake() { instance = this; }
void New3atkFreeSpin::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void New3atkFreeSpin::GetInFreeSpin() {}
void New3atkFreeSpin::OutFreeSpin() {}
