#pragma once
// The toy-box pick of New2FishmanTheTinSoldier: the same two stages as New2NightingaleBonus with cards. Three toy
// drums hide the numbers 2, 3 and 4; the one picked marches aside and the others fall away, while the nine
// cards slide in from the right. Each pick turns a card over; the last pick pays the sum at once, and when that
// card has turned every other card turns too and shows what it held (not paid). The win summary follows 3.5 s
// after the last pick.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/MultiPickRules.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class Button;
class GameObject;
class MachineController;
class Text;

class New2TinSoldierBonus : public BonusGameFrame {
public:
    COMPONENT(New2TinSoldierBonus)

    static New2TinSoldierBonus* instance;

    New2TinSoldierBonus() {
        prizeRule = PrizeRule::LineBet;
        closeDelay = kCloseDelay;
    }

    // Scene data.
    std::vector<Button*> RewardNumberChests;  // the three first-stage items
    std::vector<Text*> RewardNumberText;      // the number under each of them
    GameObject* CardsFather = nullptr;        // holds the cards; slides in after the first stage
    std::vector<Button*> Cards;               // the nine cards
    std::vector<Text*> RewardText;            // the prize on each card
    SpritePtr OpenedCard, ClosedCard;         // the cards' faces
    AudioClipPtr ChooseAC;                    // first-stage pick
    AudioClipPtr FlipCardAC;                  // a card turning
    Color Gold = Color::Hex(0xffd54a);        // a picked prize
    const GameObject* animTransition = nullptr;  // optional opening animation, over the screen for 3 s

    // Recorded at creation, restored at every start.
    std::vector<Vector3> RewardNumberChestsPos;
    std::vector<Vector3> CardPos;
    Vector3 CardsFatherPos;

    // One play.
    std::array<int32_t, MultiPickRules::kItems> RewardNumber = MultiPickRules::kRewardNumbers;
    std::array<int64_t, MultiPickRules::kBoxes> RewardValue{};
    MachineController* MC = nullptr;
    int32_t NowRewardNumber = 0;  // picks left in the second stage

    // The prize table of New2NightingaleBonus.
    static int32_t GetBonusProbability();
    // A card's value in coins at MC's total bet and line count (the line-bet rule); 0 without a machine.
    int64_t GetRealReward(int64_t nowValue) const;

    // First stage: the item at index was picked.
    void GetRewardNumber(int index);
    // Second stage: card i was picked.
    void ChooseCard(int i);
    // The reveal once the last picked card has turned: every other card turns over and every prize shows.
    void GetReward(int i);

    std::string CheckSceneData() const override;
    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

    static constexpr float kCloseDelay = 3.5f;
    static constexpr float kCardsSlide = 1080.0f;      // to the left, bringing the cards in
    static constexpr float kCardsSlideSeconds = 1.5f;
    static constexpr float kOpeningSeconds = 3.0f;     // animTransition's life

    bool IsPicked(int i) const { return i >= 0 && size_t(i) < picked_.size() && picked_[size_t(i)]; }

protected:
    void ResetGame() override;

private:
    std::vector<Button*> Choices() const;
    bool firstStageOpen_ = false;
    bool revealed_ = false;
    std::array<bool, MultiPickRules::kBoxes> picked_{};
};
