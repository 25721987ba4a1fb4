#pragma once
// The Snow Queen's board walk: the wheel gives 1 to 12 steps and the penguin walks a loop of 23 ice steps,
// each worth a multiplier; every stop adds its multiplier times the lap number; the walk ends on the first
// stop on a step already stopped on (in any lap) or on the big step. Total-bet rule.
//
// The numbers come from BoardWalk (core/BoardWalkRules.h, the board's counting). A throw decides its stop
// at once: the rules walk the whole throw when it is made, and a throw that ends the walk is paid there and
// then. The wheel and the walker only show what the rules decided, step by step.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "bonus/BonusGameFrame.h"
#include "core/BoardWalkRules.h"
#include "engine/Resources.h"

class Button;
class GameObject;
class Text;

class New4TheSnowQueenBonusB : public BonusGameFrame {
public:
    COMPONENT(New4TheSnowQueenBonusB)

    New4TheSnowQueenBonusB() {
        prizeRule = PrizeRule::TotalBet;
        closeDelay = kCloseDelay;
    }

    static constexpr float kCloseDelay = 1.0f;       // end of the walk to the summary
    static constexpr float kWheelTime = 2.0f;        // one turn of the wheel
    static constexpr float kStepNumDelay = 1.8f;     // throw to the number shown
    static constexpr int kWaypoints = 28;            // squares of the board-step animations
    static constexpr const std::array<int32_t, kBoardSteps>& Multiple = BoardPrizes::Multiple;

    GameObject* Cat = nullptr;                  // the walker (an Image)
    SpritePtr RCat, LCat;                       // the walker facing right / left
    std::vector<GameObject*> Step;              // the board's waypoints (kWaypoints squares)
    std::array<bool, kBoardSteps> BeenHere{};   // steps already stopped on in this play
    std::vector<Text*> RewardText;              // the multiplier shown on each step (23)
    Text* StepNum = nullptr;                    // the number thrown
    int NowPos = -1;                            // the walker's step, -1 before the first move
    Button* GoButton = nullptr;                 // the wheel, turned by Go
    GameObject* rotateObjs = nullptr;           // a second wheel part turned with it
    Button* spinButton = nullptr;               // starts a throw
    Color NorColor = Color::white();
    Color BeenHereColor = Color::grey();
    int GoStep = 0;                             // steps still to move in the current throw
    int Round = 1;                              // lap number, 1 at start
    GameObject* Arrow = nullptr;                // the bobbing pointer
    bool ArrowAnim = true;
    AudioClipPtr PenguinAC, PenguinWinAC, RotatingAC;
    int32_t AllMultiple = 0;

    // One throw (the spin button). Nothing happens while a throw is under way or once the walk has ended.
    void Go();
    // One step of the walker, or the stop when the throw's steps are done.
    void GoAndGo();
    int64_t GetRealReward(int64_t nowValue) const { return BonusGameFrame::GetRealReward(nowValue); }
    // The walk is over: its coins (paid when the ending throw was made) fly, the summary follows.
    void GetReward();
    void ArrowUP();
    void ArrowDown();

    const BoardWalk& Walk() const { return walk_; }
    bool Paid() const { return paid_; }

    std::string CheckSceneData() const override;
    int AutoPlayChoiceCount() const override;
    void AutoPlayChoose(int k) override;

    void Awake() override;
    void References(ReferenceVisitor& v) override;

protected:
    void ResetGame() override;

private:
    void SetLabels(int round);
    void SetFacing(const SpritePtr& picture);
    void Settle();
    bool HasBoard() const;

    BoardWalk walk_{BoardWalkVariant::Board};
    std::deque<BoardMove> moves_;   // the throw's steps still to show
    BoardSettle settle_;            // the throw's stop
    int shownRound_ = 1;            // the lap the labels show
    bool throwing_ = false;
    bool arrowMoving_ = false;
    bool paid_ = false;
    bool bound_ = false;
};
