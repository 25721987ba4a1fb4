#pragma once
// The optional end-of-spin reel view of a machine scene: while the reels spin the columns stand under
// MachineView; a column that has stopped moves under AnimEndView.
#include <vector>

#include "engine/Component.h"

class GameObject;

class AnimEnd : public Component {
public:
    COMPONENT(AnimEnd)

    static AnimEnd* instance;

    std::vector<GameObject*> Stacks;     // the reel column objects, in column order
    std::vector<GameObject*> FisrtCard;  // per column, the first card object
    GameObject* MachineView = nullptr;
    GameObject* AnimEndView = nullptr;
    bool NeedOpenView = false;

    void StackAnimBegin();
    void StackAnimReadyToEnd(int RowIndex);
    void StackAnimEnd(int RowIndex);

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
