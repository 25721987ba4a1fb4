#pragma once
// The emperor's garden pick of New2FishmanTheNightingale, a two-stage game started by three or more Bonus
// symbols. First stage: three lanterns sway, hiding the numbers 2, 3 and 4; the one the player picks tells how
// many of the nine boxes may be opened. Second stage: the boxes drop into three rows of three; each holds the
// sum of two or three prize draws, paid by the line-bet rule. The last pick pays the sum at once, opens every
// box and shows every prize (the unpicked ones stay grey and are not paid); the win summary follows 3.5 s later.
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

class New2NightingaleBonus : public BonusGameFrame {
public:
    COMPONENT(New2NightingaleBonus)

    static New2NightingaleBonus* instance;

    // Scene data.
    std::vector<Button*> RewardNumberChests;        // the three first-stage items
    std::vector<Text*> RewardNumberText;            // the number under each of them
    std::vector<Button*> Chests;                    // the nine prize boxes (three rows of three, row 0 lowest)
    std::vector<Text*> RewardText;                  // the prize under each box
    SpritePtr OpenedBox, ClosedBox;                 // the boxes' faces
    const GameObject* openBoxFlashAnim = nullptr;   // optional flash on an opened box

    // Recorded at creation, restored at every start.
    std::vector<Vector3> RewardNumberChestsPos;
    std::vector<Vector3> ChestsPos;

    // One play.
    std::array<int32_t, MultiPickRules::kItems> RewardNumber = MultiPickRules::kRewardNumbers;
    std::array<int64_t, MultiPickRules::kBoxes> RewardValue{};
    MachineController* MC = nullptr;
    int32_t NowRewardNumber = 0;  // picks left in the second stage

    New2NightingaleBonus() {
        prizeRule = PrizeRule::LineBet;
        closeDelay = kCloseDelay;
    }

    // One value of the prize table, from the game stream.
    static int32_t GetBonusProbability();
    // A box's value in coins at MC's total bet and line count (the line-bet rule); 0 without a machine.
    int64_t GetRealReward(int64_t nowValue) const;

    // First stage: the item at index was picked.
    void GetRewardNumber(int index);
    // Second stage: box i was picked.
    void GetReward(int i);
    // The boxes drop into their rows (once per play).
    void BoxDown();

    std::string CheckSceneData() const override;
    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

    static constexpr float kCloseDelay = 3.5f;
    // Where box i comes to rest: its row's height in the boxes' holder.
    static constexpr float BoxDownY(int i) { return 200.0f * float(i / 3) - 1160.0f; }
    static constexpr float BoxDownSeconds(int i) { return 1.0f + 0.1f * float(i); }

protected:
    void ResetGame() override;

private:
    std::vector<Button*> Choices() const;
    bool firstStageOpen_ = false;  // the three items wait for a pick
    bool boxesDown_ = false;
    std::array<bool, MultiPickRules::kBoxes> opened_{};
};
