#pragma once
// The treasure game of the Thumbelina machine: thirteen frogs on lily pads hide thirteen prizes and up to
// five treasure pieces; the player opens five frogs. Four or five BonusA symbols in a row started it (their
// count picks the prize set); the pieces found add a treasure prize by their count. Line-bet rule.
//
// A play: shown (entry fade) -> five picks -> decided at the fifth pick: picks and treasure paid at once ->
// the fifth glow settles (SettlementReward: coins fly, everything revealed) -> the treasure step when pieces
// were found (DisposeTreasure, TreasureReward) -> summary -> exit fade -> the dispatcher goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/TreasureGameRules.h"
#include "engine/Resources.h"

class Button;
class GameObject;
class Text;

class New4ThumbelinaBonusA : public BonusGameFrame {
public:
    COMPONENT(New4ThumbelinaBonusA)

    static constexpr int kFrogs = kTreasureItems;
    static constexpr int kPieces = kTreasurePieces;
    static constexpr int kPicks = kTreasurePicks;

    // ---- scene data ----
    std::vector<Button*> Frog;                 // the 13 pickable frogs, in index order
    std::vector<GameObject*> Light;            // one glow per frog
    std::vector<Text*> RewardText;             // one prize text per frog
    std::vector<GameObject*> Treasure;         // the five treasure pieces, siblings in piece order
    std::vector<GameObject*> TreasureAnimPos;  // where a found piece flies, by its place among its siblings
    // Per frog: 0 = no piece, k (1..5) = piece k - 1 lies under it; every start shuffles a copy over the frogs.
    std::vector<int32_t> TreasureTransform;
    const GameObject* animFrogBoom = nullptr;  // the splash played on every opened frog (a template)
    Text* txtTrasureReward = nullptr;          // the treasure prize, shown in the treasure step
    AudioClipPtr LightAC, DiamondAC, FrogAC;   // a pick / a piece found / an empty frog

    // ---- the play ----
    std::vector<GameObject*> FoundTreasure;    // pieces found in this play, in the order found
    std::vector<int32_t> RewardValue;          // prize values in frog order (multiples of the line bet)
    int32_t CanOpenNum = kPicks;               // picks left
    int32_t NowBonusANum = 4;                  // BonusA symbols that started the game (4 or 5)
    int64_t TreasureCoins = 0;                 // the treasure prize of this play, in coins (0 without pieces)

    New4ThumbelinaBonusA();

    // The prize values of a start (as the Snow Queen's game) and the treasure prize by pieces found.
    static std::vector<int32_t> GetBonusProbability(int nowBonusANum);
    static int32_t GetBonusTreasureMultiple(int nowBonusANum, int treasureCount);

    // The pick of frog index; bound to each frog's click.
    void GetReward(int index);
    // After the fifth glow: coins fly, every glow, prize and piece shown, then the treasure step or the end.
    void SettlementReward();
    // A found piece flies to its place beside the board, turning once.
    void PlayTreasureAnim(GameObject* treasure);
    // The treasure step: the found pieces gather above the treasure text, which shows the prize.
    void DisposeTreasure();
    void TreasureReward();

    std::string CheckSceneData() const override;
    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    void Awake() override;
    void References(ReferenceVisitor& v) override;

protected:
    void ResetGame() override;

private:
    bool CanPick(int index) const;
    std::vector<int> PickableFrogs() const;
    void ShowPrizeText(int index);
    void OpenedGlowMidpoint(int index);

    TreasureGame rules_;            // what decides the coins of this play (and where its pieces lie)
    std::vector<bool> textShown_;   // prize texts shown
    std::vector<bool> glowShown_;   // glows shown
    bool settled_ = false;          // SettlementReward has run
    bool usable_ = false;           // the scene data held up at the start of this play
};
