#pragma once
// What the two-stage picks of the New2Fishman machines share. First stage: three items hide the numbers 2, 3
// and 4; the one the player picks tells how many of the nine second-stage items may be opened. Each of those
// holds the sum of two or three prize draws, paid by the line-bet rule; the last pick decides the play and the
// win summary follows 3.5 s later. A game names its nine items, their faces and its looks itself; this keeps
// the first stage's data, the draw, the checks both games' scene data must pass and the choices open to the
// autoplay driver.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/MultiPickRules.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class Button;
class MachineController;
class Text;

class MultiPickGame : public BonusGameFrame {
public:
    // Scene data.
    std::vector<Button*> RewardNumberChests;  // the three first-stage items
    std::vector<Text*> RewardNumberText;      // the number under each of them
    std::vector<Text*> RewardText;            // the prize of each second-stage item

    // Recorded at creation, restored at every start.
    std::vector<Vector3> RewardNumberChestsPos;

    // One play.
    std::array<int32_t, MultiPickRules::kItems> RewardNumber = MultiPickRules::kRewardNumbers;
    std::array<int64_t, MultiPickRules::kBoxes> RewardValue{};
    MachineController* MC = nullptr;
    int32_t NowRewardNumber = 0;  // picks left in the second stage

    // One value of the prize table, from the game stream.
    static int32_t GetBonusProbability();
    // An item's value in coins at MC's total bet and line count (the line-bet rule); 0 without a machine.
    int64_t GetRealReward(int64_t nowValue) const;

    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    static constexpr float kCloseDelay = 3.5f;

protected:
    // game: the component's name, which starts every message about its scene data.
    explicit MultiPickGame(const char* game);

    // The nine second-stage items, and which of them this play has opened.
    virtual const std::vector<Button*>& Boxes() const = 0;
    virtual const std::array<bool, MultiPickRules::kBoxes>& Opened() const = 0;

    // What both games check of their scene data: every list of items and texts (the nine items named
    // boxesName), RewardFather and the fade outside the game. "" when it holds up.
    std::string CheckStages(const char* boxesName) const;
    // At creation: records where each button stands and binds its tap to pick(its index).
    void BindPicks(const std::vector<Button*>& buttons, std::vector<Vector3>& places, std::function<void(int)> pick);

    // The start of a play: the machine taken, no picks left and the first stage waiting.
    void BeginPlay();
    // The first-stage items back in their places, whole and pickable, their sway stopped.
    void ResetItems();
    // The nine items back in their places, closed and not pickable.
    void ResetBoxes(const std::vector<Vector3>& places, const SpritePtr& closedFace);
    // The prizes blank, grey and hidden.
    void ResetPrizes();
    // The numbers put in order (one byte each) and written under the items; then, after whatever the game
    // shows in between, the nine values drawn and written: the order the rules' play draws them in.
    void DrawNumbers();
    void DrawPrizes();

    // The first-stage item at index, taken: its number is the picks left. Null, and nothing changed, when the
    // first stage is over or there is no such item.
    Button* TakeNumber(int index);

    // The element at i, or null when the scene's list is too short: a damaged list never reads out of range.
    template <class T>
    static T* At(const std::vector<T*>& list, int i) {
        return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
    }
    static void SetFace(Button* item, const SpritePtr& face);

    const char* game_;
    bool firstStageOpen_ = false;  // the three items wait for a pick

private:
    std::vector<Button*> Choices() const;
};
