/*
 * Plays a turn-by-turn board walk whose outcome is fixed before it is shown. Go draws the number,
 * has walk_ take the whole throw, stores the moves in moves_ and the stop in settle_, and pays at
 * once if the walk has ended. When the wheel comes to rest, GoAndGo shows one move at a time,
 * handing itself to each animation as the continuation, until the queue is empty and Settle either
 * frees the button or starts the closing. walk_ therefore runs ahead of what the screen shows, and
 * the public fields catch up during the show. ResetGame must run before each play, because it
 * clears the queue, the flags and leftover tweens.
 */
#include "bonus/New4TheSnowQueenBonusB.h"

#include <cmath>

#include "bonus/TreasureGameFrame.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "machine/MachineController.h"
#include "services/AnimTool.h"

namespace {
constexpr const char* kName = "New4TheSnowQueenBonusB";

using TreasureGameFrame::PlayClip;

template <class T>
std::string CheckObjects(const char* field, const std::vector<T*>& list, size_t count) {
    return TreasureGameFrame::CheckSceneList(kName, field, list, count, "one");
}

// Turns a wheel part 4 or 5 full turns forward so that it comes to rest at `angle` (degrees, modulo 360).
TweenPtr TurnWheel(GameObject* wheel, float angle) {
    // The null result tells Go that no tween will call back, so it must time the walk itself.
    if (!wheel) return nullptr;
    const float now = std::fmod(wheel->localEulerAngles.z, 360.0f);
    wheel->localEulerAngles.z = now;
    // The remainder can be negative, so it is lifted into 0..360 to keep the wheel turning
    // forward. From 30 towards -60 the remainder is -90, which becomes 270; with four turns the
    // target is 30 + 270 + 1440 = 1740, the same direction as -60.
    float ahead = std::fmod(angle - now, 360.0f);
    if (ahead < 0) ahead += 360.0f;
    // How many turns is only the look of the throw: the presentation stream.
    const int turns = Random::PresentationRange(4, 6);
    return DOLocalRotate(wheel, {0, 0, now + ahead + 360.0f * float(turns)}, New4TheSnowQueenBonusB::kWheelTime,
                         RotateMode::FastBeyond360)
        ->SetEase(Ease::OutCubic);
}
}  // namespace

void New4TheSnowQueenBonusB::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, Cat, Step, RewardText, StepNum, GoButton, rotateObjs, spinButton, Arrow);
}

void New4TheSnowQueenBonusB::Awake() {
    BonusGameFrame::Awake();
    // A repeated Awake must not bind the click again, or one press could start Go twice.
    if (bound_) return;
    bound_ = true;
    BindClick(spinButton, this, [this] { Go(); });
}

// Returns the first problem found, or an empty string when the scene can be played.
std::string New4TheSnowQueenBonusB::CheckSceneData() const {
    if (std::string e = CheckObjects("Step", Step, kWaypoints); !e.empty()) return e;
    if (std::string e = CheckObjects("RewardText", RewardText, kBoardSteps); !e.empty()) return e;
    const std::pair<const char*, bool> present[] = {
        {"Cat", Cat != nullptr},         {"RCat", RCat != nullptr},           {"LCat", LCat != nullptr},
        {"StepNum", StepNum != nullptr}, {"GoButton", GoButton != nullptr},   {"spinButton", spinButton != nullptr},
        {"Arrow", Arrow != nullptr},     {"RewardFather", RewardFather != nullptr},
        {"RewardTransitions", RewardTransitions != nullptr}};
    for (const auto& [field, ok] : present)
        if (!ok) return std::string(kName) + "." + field + ": missing";
    return {};
}

// The step animations work on the waypoint list, so one missing square rules out the whole board;
// GoAndGo then falls back to plain timing.
bool New4TheSnowQueenBonusB::HasBoard() const {
    if (!Cat || Step.size() < size_t(kWaypoints) || !AnimTool::instance) return false;
    for (GameObject* square : Step)
        if (!square) return false;
    return true;
}

// Shows each step's worth in the given lap: a multiplier of 5 reads 15 in lap 3. The product is
// widened to 64 bits before multiplying.
void New4TheSnowQueenBonusB::SetLabels(int round) {
    for (size_t i = 0; i < RewardText.size() && i < size_t(kBoardSteps); ++i)
        if (Text* label = RewardText[i]) label->text = std::to_string(int64_t{Multiple[i]} * round);
}

void New4TheSnowQueenBonusB::SetFacing(const SpritePtr& picture) {
    if (!Cat || !picture) return;
    if (Image* image = Cat->GetComponent<Image>()) image->SetSprite(picture);
}

void New4TheSnowQueenBonusB::ResetGame() {
    // Pending calls of the previous play, such as GoAndGo or CloseAll, must go before the state is
    // rebuilt, or they would act on the new play.
    CancelInvoke();
    walk_.Reset();
    moves_.clear();
    settle_ = {};
    paid_ = false;
    throwing_ = false;
    AllMultiple = 0;
    Round = 1;
    shownRound_ = 1;
    NowPos = -1;
    GoStep = 0;
    BeenHere.fill(false);
    if (GoButton) {
        // The wheel's tween carries the callback that starts the walk, so it is killed along with
        // the picture of the old throw.
        DOTween::Kill(GoButton->gameObject);
        GoButton->interactable = true;
        GoButton->gameObject->localEulerAngles = Vector3::zero();
    }
    if (rotateObjs) {
        DOTween::Kill(rotateObjs);
        rotateObjs->localEulerAngles = Vector3::zero();
    }
    if (spinButton) spinButton->interactable = true;
    SetLabels(Round);
    // The big step's label keeps the colour the scene gave it, since Settle never recolours it
    // either.
    for (size_t i = 0; i < RewardText.size(); ++i)
        if (RewardText[i] && i != size_t(kBoardBigStep)) RewardText[i]->color = NorColor;
    if (Cat) {
        DOTween::Kill(Cat);
        Cat->localEulerAngles = Vector3::zero();
        // The walker shares the waypoints' parent (the scene sets it up so).
        if (!Step.empty() && Step[0] && Step[0]->parent() == Cat->parent()) Cat->localPosition = Step[0]->localPosition;
    }
    SetFacing(RCat);
    if (StepNum) {
        DOTween::Kill(StepNum);
        StepNum->text.clear();
    }
    ArrowAnim = true;
    // The old bob is killed before ArrowDown starts a new one; otherwise two tweens would move the
    // pointer at the same time.
    if (Arrow) DOTween::Kill(Arrow);
    arrowMoving_ = false;
    ArrowDown();
}

void New4TheSnowQueenBonusB::Go() {
    // throwing_ covers the show of a throw, while paid_ and Ended keep a finished walk from being
    // thrown again.
    if (throwing_ || paid_ || walk_.Ended()) return;
    if (spinButton && !spinButton->interactable) return;
    throwing_ = true;
    if (StepNum) StepNum->text.clear();
    // The upper bound is exclusive, so the + 1 makes the largest throw possible.
    GoStep = Random::Range(1, kBoardMaxThrow + 1);
    if (spinButton) spinButton->interactable = false;
    ArrowAnim = false;  // the pointer stops after its current movement

    // The throw decides the stop: the rules walk it now, and a throw that ends the walk is paid now.
    moves_.clear();
    // The moves are kept in walking order, because GoAndGo replays them from the front.
    for (int k = 0; k < GoStep; ++k) moves_.push_back(walk_.Step());
    settle_ = walk_.Settle();
    if (settle_.ends) {
        // The coins come from the walk's whole multiplier total in one conversion; earlier stops
        // have paid nothing by themselves.
        AllWinCoins = GetRealReward(walk_.AllMultiple);
        PayTotal(AllWinCoins);
        paid_ = true;
    }

    // GoStep counts down while the walk is shown, so the delayed label gets its own copy of the
    // number.
    const int thrown = GoStep;
    Handle<New4TheSnowQueenBonusB> self(this);
    Invoke("StepNum", kStepNumDelay, [self, thrown] {
        if (self && self->StepNum) self->StepNum->text = std::to_string(thrown);
    });
    PlayClip(RotatingAC);
    // Sector n (1..12, 30 degrees apart) comes to rest at the pointer.
    const float angle = float(1 - GoStep) / 12.0f * 360.0f;
    // A throw of 4 gives (1 - 4) / 12 * 360 = -90 degrees, and a throw of 1 gives 0. Only this
    // tween continues the game. The second wheel part draws its own number of turns, so it may
    // spin one turn more or less but stops at the same angle.
    TweenPtr turn = GoButton ? TurnWheel(GoButton->gameObject, angle) : nullptr;
    TurnWheel(rotateObjs, angle);
    if (turn)
        turn->OnComplete([self] {
            // The handle is tested because the component may be gone by the time the tween ends.
            if (self) self->GoAndGo();
        });
    else
        Invoke("GoAndGo", kWheelTime, [this] { GoAndGo(); });
}

void New4TheSnowQueenBonusB::GoAndGo() {
    if (moves_.empty()) {
        // The flag lets a throw settle once; a further call with an empty queue does nothing.
        if (throwing_) Settle();
        return;
    }
    PlayClip(PenguinAC);
    // Copied before pop_front, which destroys the queue's front element.
    const BoardMove move = moves_.front();
    moves_.pop_front();
    GoStep = int(moves_.size());
    NowPos = move.to;

    Handle<New4TheSnowQueenBonusB> self(this);
    auto next = [self] {
        if (self) self->GoAndGo();
    };
    auto newLap = [self] {
        if (!self) return;
        // The lap shown advances with the walker, not with walk_, which may already be a lap
        // ahead.
        self->Round = ++self->shownRound_;
        self->SetLabels(self->Round);
        self->SetFacing(self->RCat);
    };
    AnimTool* tool = AnimTool::instance;
    if (!HasBoard()) {
        // Without a board to walk on the steps still go on, one per board-step time.
        if (move.newLap) newLap();
        Invoke("GoAndGo", tool ? tool->stepTime : 0.4f, next);
        return;
    }
    // There are more waypoints than steps, so the start, the way into and out of the big step, and
    // the wrap to a new lap have their own animations. The walker faces left from the move into
    // the big step until newLap turns it right again.
    switch (move.from) {
        case -1: tool->Step0To2(Step, Cat, next); break;
        case kBoardBigStep - 1:
            SetFacing(LCat);
            tool->Step12To14(Step, Cat, next);
            break;
        case kBoardBigStep: tool->Step14To16(Step, Cat, next); break;
        case kBoardSteps - 1: tool->Step26To2(Step, Cat, newLap, next); break;
        default: tool->NorStep(Step, Cat, move.to, next); break;
    }
}

void New4TheSnowQueenBonusB::Settle() {
    throwing_ = false;
    ArrowAnim = true;
    // If the pointer is still finishing its movement, it sees ArrowAnim set again and carries on
    // by itself; starting another bob here would double it.
    if (!arrowMoving_) ArrowDown();
    if (GoButton) GoButton->interactable = true;
    if (spinButton) spinButton->interactable = true;
    // The totals and visited steps are published only now, so these fields do not give away the
    // stop while the walker is moving.
    AllMultiple = walk_.AllMultiple;
    BeenHere = walk_.BeenHere;
    const int step = settle_.step;
    if (step >= 0 && step != kBoardBigStep && size_t(step) < RewardText.size() && RewardText[size_t(step)])
        RewardText[size_t(step)]->color = BeenHereColor;
    if (settle_.ends) GetReward();
}

void New4TheSnowQueenBonusB::GetReward() {
    PlayClip(PenguinWinAC);
    // Settle has just enabled the button for the next throw, so it is switched off again for a
    // walk that is over.
    if (spinButton) spinButton->interactable = false;
    if (AnimTool::instance)
        AnimTool::instance->CoinCollect(Cat ? Cat->position() : Vector3::zero(), Vector3::zero(), coinCount, nullptr,
                                        coinSpread * AnimTool::kWorldUnit);
    Invoke("CloseAll", closeDelay, [this] { CloseAll(); });
}

// The downward half of the bob, from -80 to -100. It does not look at ArrowAnim, so a stopping
// pointer finishes the upward half and rests at -80.
void New4TheSnowQueenBonusB::ArrowDown() {
    if (!Arrow) return;
    arrowMoving_ = true;
    Handle<New4TheSnowQueenBonusB> self(this);
    DOLocalMoveY(Arrow, -100, 1.0f)->SetEase(Ease::OutQuad)->OnComplete([self] {
        if (self) self->ArrowUP();
    });
}

void New4TheSnowQueenBonusB::ArrowUP() {
    if (!Arrow) return;
    arrowMoving_ = true;
    Handle<New4TheSnowQueenBonusB> self(this);
    DOLocalMoveY(Arrow, -80, 1.0f)->SetEase(Ease::InQuad)->OnComplete([self] {
        if (!self) return;
        if (self->ArrowAnim)
            self->ArrowDown();
        else
            self->arrowMoving_ = false;
    });
}

// There is at most one choice, the spin button, and it counts only while a player could press it
// too.
int New4TheSnowQueenBonusB::AutoPlayChoiceCount() const {
    if (throwing_ || paid_ || walk_.Ended() || !RewardFather || !RewardFather->activeInHierarchy()) return 0;
    return spinButton && spinButton->interactable && spinButton->isActiveAndEnabled() ? 1 : 0;
}

void New4TheSnowQueenBonusB::AutoPlayChoose(int k) {
    if (k != 0 || AutoPlayChoiceCount() == 0) {
        Debug::LogError(std::string(kName) + ": no choice " + std::to_string(k));
        return;
    }
    // Clicking the button, not calling Go directly, keeps automatic play on the same path as a
    // player's press.
    spinButton->Click();
}
