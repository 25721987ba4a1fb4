#pragma once
// The chest pick of New1VamoTrodOnTheLoaf: five loaves on the marsh hide five prizes (multiples of the total
// bet, the same table as the rose garden's chests). The player breaks one open, wins its prize at once, and
// all five prizes are shown. No coins fly; the win summary follows 4 s after the pick.
//
// The pickable spots are invisible buttons over animated pictures: each spot's animator object is what the
// player sees, and its opening animation (ChestsAnim) takes over when it is picked.
#include <string>
#include <vector>

#include "bonus/ChestPickGame.h"

class Animator;
class GameObject;

// Its Chests are the five pickable spots; their pictures are made clear at creation.
class New1VamoTrodOnTheLoafBonus : public ChestPickGame {
public:
    COMPONENT(New1VamoTrodOnTheLoafBonus)

    std::vector<GameObject*> ChestsAnim;    // per spot, its opening animation, hidden at every start
    std::vector<Animator*> animators;       // every animator under the game (hidden ones too); entry i is spot i's
    const GameObject* cutAnim = nullptr;    // optional effect shown on the opened spot

    static constexpr float kCutAnimSeconds = 3.0f;

    New1VamoTrodOnTheLoafBonus() : ChestPickGame(4.0f, false) {}

    std::string CheckSceneData() const override;

    void Awake() override;
    void References(ReferenceVisitor& v) override;

protected:
    void ResetGame() override;
    void PlayOpenSound() const override;
    void ShowOpened(size_t i) override;
};
