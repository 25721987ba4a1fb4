#pragma once
// The Snow Queen's treasure game: thirteen birds of the ice palace hide thirteen prizes and five treasure
// pieces; the player opens five birds. Every bird pays its prize by the line-bet rule; the pieces found pay
// the treasure prize of their count (by the number of BonusA symbols that started the game) on top.
//
// The numbers come from TreasureGame (core/TreasureGameRules.h); this component holds the presentation.
// Both payments are made at the fifth pick, when the game is decided: the picks through Decide, the
// treasure prize through PayTotal as a payment of its own. The treasure step (the pieces gathered in the
// middle, coins flying) only shows what was paid.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/TreasureGameRules.h"
#include "engine/Resources.h"

class Button;
class GameObject;
class Text;

class New4TheSnowQueenBonusA : public BonusGameFrame {
public:
    COMPONENT(New4TheSnowQueenBonusA)

    New4TheSnowQueenBonusA() {
        prizeRule = PrizeRule::LineBet;
        closeDelay = kCloseDelay;
    }

    static constexpr float kCloseDelay = 3.5f;        // decision to summary without pieces
    static constexpr float kDisposeDelay = 3.1f;      // decision to the treasure step
    static constexpr float kTreasureRewardDelay = 1.0f;  // treasure step to its coins
    static constexpr float kTreasureCloseDelay = 4.0f;   // treasure step to summary

    std::vector<SpritePtr> Birds;              // bird pictures, one drawn for each chest at every start
    std::vector<GameObject*> Light;            // one glow per chest (an Image)
    std::vector<Button*> Chests;               // the 13 pickable birds (an Image on each)
    std::array<GameObject*, kTreasurePieces> Treasure{};  // the treasure pieces (an Image on each)
    std::vector<GameObject*> FoundTreasure;    // pieces found in this play
    std::vector<int32_t> TreasureTransform;    // per chest: 0, or piece k - 1 under it (k = 1..5)
    std::vector<Text*> RewardText;             // one prize text per chest
    SpritePtr LightOn, LightOff;               // glow faces
    std::vector<int32_t> RewardValue;          // prize values in chest order (multiples of the line bet)
    AudioClipPtr LightAC, DiamondAC;           // opened chest without / with a treasure piece
    GameObject* TreasureCentre = nullptr;      // where the found pieces gather (the screen centre when none)
    Text* TreasureRewardText = nullptr;        // the treasure prize, shown at the treasure step (optional)
    int CanOpenNum = kTreasurePicks;
    int NowBonusANum = 4;

    static std::array<int32_t, kTreasureItems> GetBonusProbability(int NowBonusANum) {
        return TreasurePrizes::GetBonusProbability(NowBonusANum);
    }
    static int32_t GetBonusTreasureMultiple(int NowBonusANum, int TreasureCount) {
        return TreasurePrizes::GetBonusTreasureMultiple(NowBonusANum, TreasureCount);
    }

    // The pick of chest index (each chest's click). Nothing happens for a chest that cannot be picked.
    void GetReward(int index);
    void DisposeTreasure();
    void TreasureReward();

    const TreasureGame& Game() const { return game_; }
    // The treasure prize in coins of this play (paid at the decision; 0 without pieces).
    int64_t TreasureCoins() const { return treasureCoins_; }

    std::string CheckSceneData() const override;
    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    void Awake() override;
    void References(ReferenceVisitor& v) override;

protected:
    void ResetGame() override;

private:
    std::vector<int> OpenChoices() const;
    void ShowPrizeText(int i);
    void RevealAll();

    TreasureGame game_;
    std::array<bool, kTreasureItems> textShown_{};
    int64_t treasureCoins_ = 0;
    bool bound_ = false;
};
