#pragma once
// The emperor's garden pick of New2FishmanTheNightingale, a two-stage game started by three or more Bonus
// symbols. First stage: three lanterns sway, hiding the numbers 2, 3 and 4; the one the player picks tells how
// many of the nine boxes may be opened. Second stage: the boxes drop into three rows of three; each holds the
// sum of two or three prize draws, paid by the line-bet rule. The last pick pays the sum at once, opens every
// box and shows every prize (the unpicked ones stay grey and are not paid); the win summary follows 3.5 s later.
#include <array>
#include <string>
#include <vector>

#include "bonus/MultiPickGame.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class Button;
class GameObject;

class New2NightingaleBonus : public MultiPickGame {
public:
    COMPONENT(New2NightingaleBonus)

    static New2NightingaleBonus* instance;

    // Scene data.
    std::vector<Button*> Chests;                    // the nine prize boxes (three rows of three, row 0 lowest)
    SpritePtr OpenedBox, ClosedBox;                 // the boxes' faces
    const GameObject* openBoxFlashAnim = nullptr;   // optional flash on an opened box

    // Recorded at creation, restored at every start.
    std::vector<Vector3> ChestsPos;

    New2NightingaleBonus() : MultiPickGame("New2NightingaleBonus") {}

    // First stage: the item at index was picked.
    void GetRewardNumber(int index);
    // Second stage: box i was picked.
    void GetReward(int i);
    // The boxes drop into their rows (once per play).
    void BoxDown();

    std::string CheckSceneData() const override;

    void Awake() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

    // Where box i comes to rest: its row's height in the boxes' holder.
    static constexpr float BoxDownY(int i) { return 200.0f * float(i / 3) - 1160.0f; }
    static constexpr float BoxDownSeconds(int i) { return 1.0f + 0.1f * float(i); }

protected:
    void ResetGame() override;
    const std::vector<Button*>& Boxes() const override { return Chests; }
    const std::array<bool, MultiPickRules::kBoxes>& Opened() const override { return opened_; }

private:
    bool boxesDown_ = false;
    std::array<bool, MultiPickRules::kBoxes> opened_{};
};
