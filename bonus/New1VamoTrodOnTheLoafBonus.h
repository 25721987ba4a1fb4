#pragma once
// The chest pick of New1VamoTrodOnTheLoaf: five loaves on the marsh hide five prizes (multiples of the total
// bet, the same table as the rose garden's chests). The player breaks one open, wins its prize at once, and
// all five prizes are shown. No coins fly; the win summary follows 4 s after the pick.
//
// The pickable spots are invisible buttons over animated pictures: each spot's animator object is what the
// player sees, and its opening animation (ChestsAnim) takes over when it is picked.
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/ChestPickRules.h"

class Animator;
class Button;
class Text;

class New1VamoTrodOnTheLoafBonus : public BonusGameFrame {
public:
    COMPONENT(New1VamoTrodOnTheLoafBonus)

    std::vector<Button*> Chests;            // the five pickable spots; their pictures are made clear at creation
    std::vector<GameObject*> ChestsAnim;    // per spot, its opening animation, hidden at every start
    std::vector<Text*> Rewards;             // one prize text per spot
    ChestPickRules::Prizes RewardValue{};   // this play's prizes in spot order, in multiples of the total bet
    std::vector<Animator*> animators;       // every animator under the game (hidden ones too); entry i is spot i's
    const GameObject* cutAnim = nullptr;    // optional effect shown on the opened spot
    int64_t winCoins = 0;                   // the prize won, in coins

    static constexpr float kCutAnimSeconds = 3.0f;

    New1VamoTrodOnTheLoafBonus() { closeDelay = 4.0f; }

    // The same prize table as the rose garden's chest pick.
    static ChestPickRules::Prizes GetBonusProbability();
    // The pick of spot index: pays its prize and shows every prize. Nothing once the play is decided.
    void GetReward(int index);

    std::string CheckSceneData() const override;
    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    void Awake() override;
    void References(ReferenceVisitor& v) override;

protected:
    void ResetGame() override;

private:
    std::vector<int> PickableChests() const;
};
