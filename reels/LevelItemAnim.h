#pragma once
// A decoration animator of a machine whose "isWin" pose follows the spin cycle: off when a spin starts,
// on once a winning spin's reels have settled.
#include "engine/Component.h"

class Animator;

class LevelItemAnim : public Component {
public:
    COMPONENT(LevelItemAnim)

    Animator* animator = nullptr;  // on the same object when not set
    static constexpr const char* kIsWin = "isWin";

    void OnSpinStart();
    void OnProcessing();

    void Start() override;
    void References(ReferenceVisitor& v) override;
};
