#pragma once
// The board walk of the Thumbelina machine: a wheel of 23 lily-pad steps turns under a fixed pointer. A
// throw gives 1 to 12 steps; the wheel turns one step at a time; the step where it stops adds its multiplier
// times the lap number. The walk ends on a stop on a step stopped on before (in any lap) or on the big step.
// Total-bet rule.
//
// The wheel's position counter NowPos runs 1..22 and then 0: the step under the pointer is NowPos - 1, or
// step 22 at NowPos 0, and the lap goes up as the wheel moves onto step 22 (so step 22 already counts in
// the new lap).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/BoardWalkRules.h"
#include "core/BonusPrizeTables.h"
#include "engine/Resources.h"

class Button;
class GameObject;
class Text;

class New4ThumbelinaBonusB : public BonusGameFrame {
public:
    COMPONENT(New4ThumbelinaBonusB)

    static constexpr int kSteps = BoardPrizes::kSteps;
    static constexpr float kStepAngle = 360.0f / kSteps;  // 15.652174 degrees
    static constexpr float kTurnTime = 0.125f;            // the wheel's turn by one step
    static constexpr float kStepTime = 0.25f;             // from one step to the next
    static constexpr const std::array<int32_t, kSteps>& Multiple = BoardPrizes::Multiple;

    // ---- scene data ----
    GameObject* RoundObj = nullptr;           // the wheel carrying the 23 steps (step s at (2s + 1) HalfStep)
    std::vector<GameObject*> BeenHereObj;     // per step: the marker of a stop on it
    std::vector<Text*> RewardText;            // per step: its multiplier times the lap
    Text* StepNum = nullptr;                  // the number thrown
    Button* GoButton = nullptr;               // a throw
    GameObject* transWood = nullptr;          // the wooden frame, shaken at each throw
    AudioClipPtr RotatingAC, WoodGearAC;      // a throw / one step
    float HalfStep = 7.826087f;               // half of one step's angle

    // ---- the play ----
    int32_t Round = 1;                        // lap number
    std::array<bool, kSteps> BeenHere{};      // steps already stopped on
    int32_t NowPos = -1;                      // wheel position counter (see the top of this file)
    int32_t GoStep = 0;                       // steps still to move in this throw
    int32_t AllMultiple = 0;                  // the credited multipliers

    New4ThumbelinaBonusB();

    // The step under the pointer for a position counter (-1 before the first move).
    static int StepUnderPointer(int nowPos) { return BoardWalk::StepOf(nowPos, BoardWalkVariant::Wheel); }
    // The wheel's angle at a position counter.
    float WheelAngle(int nowPos) const { return HalfStep - kStepAngle * float(nowPos); }

    // One throw; bound to GoButton.
    void Go();
    // One step of the wheel, or the settle when no steps are left.
    void GoAndGo();
    // The walk is over: pay the multipliers times the total bet.
    void GetReward();

    std::string CheckSceneData() const override;
    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    void Awake() override;
    void References(ReferenceVisitor& v) override;

protected:
    void ResetGame() override;

private:
    void Settle();
    void SetLabels();
    void MirrorWalk();  // the fields above read the walk's state

    BoardWalk walk_{BoardWalkVariant::Wheel};  // what decides the coins of this play
    bool throwing_ = false;  // from a throw until its settle
    bool usable_ = false;    // the scene data held up at the start of this play
};
