/*
 * Plays the wheel walk: a click draws a throw, timed calls turn the wheel one step each, and the
 * stop is credited, then either the button waits for another throw or the play is decided. walk_
 * holds the state that decides the coins; the public fields are copies that MirrorWalk refreshes
 * after every change to it. ResetGame has to run before a throw, because it checks the scene and
 * sets usable_, which Go, GoAndGo and GetReward test first.
 */
#include "bonus/New4ThumbelinaBonusB.h"

#include "bonus/TreasureGameFrame.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/AnimTool.h"

namespace {

constexpr const char* kName = "New4ThumbelinaBonusB";
constexpr float kNumberPop = 1.0f;  // the thrown number's pop, before the wheel moves

using TreasureGameFrame::CheckSceneList;
using TreasureGameFrame::PlayClip;

}  // namespace

New4ThumbelinaBonusB::New4ThumbelinaBonusB() {
    prizeRule = PrizeRule::TotalBet;
    closeDelay = 1.0f;
}

void New4ThumbelinaBonusB::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, RoundObj, BeenHereObj, RewardText, StepNum, GoButton, transWood);
}

std::string New4ThumbelinaBonusB::CheckSceneData() const {
    const std::string prefix = std::string(kName) + ".";
    // A list that passes has exactly 23 distinct, non-null entries, which is what lets SetLabels
    // and Settle index by step without testing.
    for (std::string error : {CheckSceneList(kName, "BeenHereObj", BeenHereObj, kSteps),
                              CheckSceneList(kName, "RewardText", RewardText, kSteps)})
        if (!error.empty()) return error;
    if (!RoundObj) return prefix + "RoundObj is missing";
    if (!StepNum) return prefix + "StepNum is missing";
    if (!GoButton) return prefix + "GoButton is missing";
    if (!transWood) return prefix + "transWood is missing";
    if (!RewardFather) return prefix + "RewardFather is missing";
    if (!RewardTransitions) return prefix + "RewardTransitions is missing";
    // The negated form refuses a NaN too; 7.826087 passes, 0 and 16 do not.
    if (!(HalfStep > 0.0f && HalfStep < kStepAngle))
        return prefix + "HalfStep: " + std::to_string(HalfStep) + " is not within one step of the wheel";
    return {};
}

void New4ThumbelinaBonusB::Awake() {
    BonusGameFrame::Awake();
    BindClick(GoButton, this, [this] { Go(); });
}

void New4ThumbelinaBonusB::SetLabels() {
    // Labels depend on the lap: the big step, multiplier 16, reads 16 in lap 1 and 32 in lap 2.
    for (int i = 0; i < kSteps; ++i) RewardText[size_t(i)]->text = std::to_string(walk_.LabelValue(i));
}

void New4ThumbelinaBonusB::MirrorWalk() {
    NowPos = walk_.NowPos;
    Round = walk_.Round;
    AllMultiple = walk_.AllMultiple;
    BeenHere = walk_.BeenHere;
}

void New4ThumbelinaBonusB::ResetGame() {
    // A GoAndGo still queued from an earlier play would otherwise run beside the next throw's own
    // chain and move the wheel twice as often.
    CancelInvoke();
    walk_.Reset();
    MirrorWalk();
    GoStep = 0;
    throwing_ = false;
    closeDelay = 1.0f;
    const std::string problem = CheckSceneData();
    usable_ = problem.empty();
    if (!usable_) {
        // Never walk a board that does not hold up: the play ends at once with nothing won.
        Debug::LogError(problem);
        // The button may itself be the missing piece, so it is tested here and used freely below.
        if (GoButton) GoButton->interactable = false;
        Decide(Vector3::zero(), false);
        return;
    }
    GoButton->interactable = true;
    DOTween::Kill(RoundObj);
    RoundObj->localEulerAngles = Vector3::zero();
    for (GameObject* marker : BeenHereObj) marker->SetActive(false);
    DOTween::Kill(StepNum->gameObject);
    DOTween::Kill(StepNum);
    StepNum->gameObject->localScale = Vector3::zero();
    SetLabels();
}

int New4ThumbelinaBonusB::AutoPlayChoiceCount() const {
    if (!usable_ || IsDecided() || throwing_ || !RewardFather->activeInHierarchy()) return 0;
    return GoButton->interactable && GoButton->isActiveAndEnabled() ? 1 : 0;
}

void New4ThumbelinaBonusB::AutoPlayChoose(int k) {
    // Asking the count again refuses a choice made while the wheel turns or after the play is
    // decided.
    if (k != 0 || AutoPlayChoiceCount() == 0) {
        Debug::LogError(std::string(kName) + ": no choice " + std::to_string(k) + " while the wheel waits for none");
        return;
    }
    GoButton->Click();
}

void New4ThumbelinaBonusB::Go() {
    // One throw at a time, and none once the walk is over.
    if (!usable_ || IsDecided() || throwing_ || !GoButton->interactable) return;
    throwing_ = true;
    // The upper bound is exclusive, so this draws 1 to 12.
    GoStep = Random::Range(1, kBoardMaxThrow + 1);
    GoButton->interactable = false;
    PlayClip(RotatingAC);
    // The callback runs later, when this component may be gone; the handle then yields null and
    // the throw is dropped.
    Handle<New4ThumbelinaBonusB> self(this);
    auto walk = [self] {
        if (auto* game = self.Get()) game->GoAndGo();
    };
    if (AnimTool::instance) {
        AnimTool::instance->GoStepNumAnim(StepNum, GoStep, walk);
    } else {
        StepNum->text = std::to_string(GoStep);
        StepNum->gameObject->localScale = Vector3::one();
        Invoke("GoAndGo", kNumberPop, walk);
    }
    // After the number's pop has settled every running move, so the shake is started after it.
    DOShakePosition(transWood, 1.0f, 20.0f, 20, 90, false, true);
}

// Runs once per step and once more to settle: a throw of 3 makes three moves 0.25 s apart, and the
// fourth call finds GoStep 0.
void New4ThumbelinaBonusB::GoAndGo() {
    if (!usable_ || IsDecided() || !throwing_) return;
    if (GoStep <= 0) {
        Settle();
        return;
    }
    PlayClip(WoodGearAC);
    GoStep -= 1;
    const BoardMove move = walk_.Step();
    MirrorWalk();
    // The wheel moving onto step 22 begins a lap, which step 22 already counts in.
    if (move.newLap) SetLabels();
    // NowPos 1 gives -7.826 degrees, 22 gives -336.522, and the wrap to 0 gives 7.826, the same
    // direction as -352.174 and so one step further. The turn takes half of kStepTime, so it is
    // over before the next one starts.
    DOLocalRotate(RoundObj, {0, 0, WheelAngle(NowPos)}, kTurnTime);
    Invoke("GoAndGo", kStepTime, [this] { GoAndGo(); });
}

void New4ThumbelinaBonusB::Settle() {
    throwing_ = false;
    // Enabled for the next throw; GetReward disables it again when this stop ends the walk.
    GoButton->interactable = true;
    // The ending stop is credited too: reaching step 11 in lap 2 adds 16 x 2 = 32 before the walk
    // closes.
    const BoardSettle stop = walk_.Settle();
    MirrorWalk();
    if (stop.step < 0) return;  // a throw always moves at least one step
    if (stop.ends) GetReward();
    BeenHereObj[size_t(stop.step)]->SetActive(true);
}

void New4ThumbelinaBonusB::GetReward() {
    if (!usable_ || IsDecided()) return;
    GoButton->interactable = false;
    // Settle mirrors the walk before calling here, so AllMultiple already includes the last stop.
    AllWinCoins = GetRealReward(AllMultiple);  // the walk's Coins at the machine's total bet
    closeDelay = 1.0f;
    Decide(Vector3::zero());
}
