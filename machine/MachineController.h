#pragma once
// The controller of one slot machine scene. It owns the bet, the free-spin counters and the spin state
// machine and drives one spin from the player's request back to idle: it takes the bet, settles the
// outcome with the machine's evaluation before anything moves, lets the reel columns spin and stop, pays
// the win, hands over to the celebration and the bonus dispatch, switches the free-spin modes and re-arms
// automatic spins. Other components follow the cycle through its Dele_ events.
//
// The evaluation state (mode, strips, result, wins, lines, bet, win, free spins, multiplier) and the one
// evaluation of the game are inherited from SpinEvaluator, so MC->FreeSpinTime, MC->WinResultList ... are
// the very fields the evaluation reads and writes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RewardLines.h"
#include "core/SpinEvaluator.h"
#include "core/SpinStates.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "machine/AutoPlaySettings.h"
#include "machine/MachinePorts.h"

class CardScript;
class CardsImagesSetting;
class CardsMultipleSettingComponent;
class CardsTypeSetting;
class DataManager;
class GameObject;
class Image;
class StackScript;

class MachineController : public Component, public SpinEvaluator {
public:
    COMPONENT(MachineController)
    MachineController();

    // ---- scene settings and references (NowUseGameMode, RewardLinesNumber: see SpinEvaluator) ----
    float AnimaSpeed = 14.0f;         // card steps per second of a spin's first step; 15.1 once set up
    float StackStopFastTime = 0.1f;   // seconds between column stops when the player stops early
    AudioClipPtr BGM;
    bool IsLog = false;
    SpinStates _spinStates = SpinStates::Idle;
    SpinStates StateOfSpin() const { return _spinStates; }

    // The interface around the machine, found in its scene by what it does (machine/MachinePorts.h).
    MachineTopBar* UITop = nullptr;
    MachineBottomBar* UIBottom = nullptr;
    RewardDispatch* SRController = nullptr;
    WinPresenter* waController = nullptr;
    LineDisplay* LineController = nullptr;
    // Advert and offer components of later parts of the game; null until they exist.
    Component* AdManager = nullptr;
    Component* AdManagermanager = nullptr;
    Component* AdManagerRends = nullptr;
    Component* popupe = nullptr;

    // BetCoinsNow, WinCoinsNow, FreeSpinTime: see SpinEvaluator.
    int32_t BetIndex = 0;
    // Auto spin: the spin button's hold switches it on with no end; a counted run (autoRun) from the autoplay
    // panel uses it too and ends by its own rules (machine/AutoPlaySettings.h).
    bool IsAutoSpin = false;
    // The player's autoplay choices (kept in the profile) and the counted run, running or the last one.
    AutoPlaySettings autoPlaySettings;
    AutoPlayRun autoRun;
    // Turbo shortens the reels' spin by this factor (the stop delays, the settle before the pay): only the
    // show is shorter, the outcome is drawn the same way at the same moment of the spin.
    static constexpr float kTurboFactor = 0.5f;

    CardsImagesSetting* _cardsImageSetting = nullptr;
    CardsTypeSetting* _cardsTypeSetting = nullptr;
    // The paytable companion; the paytable itself is the inherited _cardsMultipleSetting.
    CardsMultipleSettingComponent* _cardsMultipleSettingComponent = nullptr;

    std::vector<int64_t> BetList;
    // WinResultList, SlotsList_Original, SlotsList_Result, RewardLines: see SpinEvaluator.
    std::vector<std::vector<CardScript*>> AllCardsList;
    int32_t totalCardsCount = 0;
    // spinMultiple: see SpinEvaluator.
    DateTime AutoSpinADCD;
    // The reference resolution of the canvas.
    Vector2 CS = kCanvasSize;
    static constexpr const PaylineTable& OriginalRewardLines_Five = ::OriginalRewardLines_Five;
    static MachineController* curMachine;
    float ScreenTransFormation = 1.0f;
    const GameObject* transitionAnim = nullptr;  // played when free spins start (removed after 3 s)
    const GameObject* winCellAnim = nullptr;     // highlight template of a winning cell
    int32_t totalSpinCount = 0;
    int32_t totalWinCount = 0;
    static int64_t totalCost;
    static int64_t totalWin;
    float payBack = 0.0f;
    int32_t LastFreeSpinTime = -1;
    // transitionFreespinTime: see SpinEvaluator.
    bool NeedShowFreeSpinWinCoins = false;
    int64_t FreeSpinWinCoins = 0;
    std::vector<Image*> StackImage;  // anticipation frames; column c uses StackImage[c - 2]
    bool isDOFade = true;
    int32_t _completeNumber = 0;

    // The reel columns in column order ("Stack1", "Stack2", ...), found at set-up.
    std::vector<StackScript*> Stacks;
    // Whether set-up finished (the companions exist and the strips loaded).
    bool isReady = false;
    // A result grid for the next spin instead of the draw (developer tools, tests); used once.
    std::optional<ResultGrid> forcedResult;
    // Spins refused because no bet was affordable (the store was opened instead).
    int32_t refusedSpins = 0;
    // Spins that did not start because the profile refused to record them.
    int32_t unrecordedSpins = 0;
    // The stored record of the spin being played, until its win is paid (0: none), and the spin whose
    // presentation runs (its bonus games' prizes name it in the journal).
    int64_t currentSpinId = 0;
    int64_t lastSpinId = 0;
    // Interstitials asked for by the advert pause of automatic spinning.
    int32_t autoSpinAdverts = 0;
    // The advert layer's interstitial, once it exists; none: the pause shows nothing.
    static inline std::function<void()> PlayShowInterstitial;
    // Seconds of automatic spinning between two interstitials.
    static constexpr int64_t kAutoSpinAdvertSeconds = 600;

    // ---- events ----
    VoidDelegate Dele_MachineInit;
    VoidDelegate Dele_Processing;
    VoidDelegate Dele_Idle;
    VoidDelegate Dele_OnSpinInit;
    VoidDelegate Dele_OnSpinStart;
    MyDelegate<StackScript*> Dele_OnStackStart;
    MyDelegate<StackScript*> Dele_OnStackStop;
    VoidDelegate Dele_OnSpinWinAnim;
    MyDelegate<int64_t> Dele_UpdateBetValue;

    // A component subscribing with `this` is unsubscribed when it is destroyed (see Event).
    template <class Owner>
    int AddDele_MachineInit(VoidDelegate::Handler h, const Owner* owner) {
        return Dele_MachineInit.Add(std::move(h), owner);
    }
    void RemoveDele_MachineInit(const void* owner) { Dele_MachineInit.RemoveOwner(owner); }
    template <class Owner>
    int AddDele_Processing(VoidDelegate::Handler h, const Owner* owner) {
        return Dele_Processing.Add(std::move(h), owner);
    }
    void RemoveDele_Processing(const void* owner) { Dele_Processing.RemoveOwner(owner); }
    template <class Owner>
    int AddDele_Idle(VoidDelegate::Handler h, const Owner* owner) { return Dele_Idle.Add(std::move(h), owner); }
    void RemoveDele_Idle(const void* owner) { Dele_Idle.RemoveOwner(owner); }
    template <class Owner>
    int AddDele_OnSpinInit(VoidDelegate::Handler h, const Owner* owner) {
        return Dele_OnSpinInit.Add(std::move(h), owner);
    }
    void RemoveDele_OnSpinInit(const void* owner) { Dele_OnSpinInit.RemoveOwner(owner); }
    template <class Owner>
    int AddDele_OnSpinStart(VoidDelegate::Handler h, const Owner* owner) {
        return Dele_OnSpinStart.Add(std::move(h), owner);
    }
    void RemoveDele_OnSpinStart(const void* owner) { Dele_OnSpinStart.RemoveOwner(owner); }
    template <class Owner>
    int AddDele_UpdateBetValue(MyDelegate<int64_t>::Handler h, const Owner* owner) {
        return Dele_UpdateBetValue.Add(std::move(h), owner);
    }
    void RemoveDele_UpdateBetValue(const void* owner) { Dele_UpdateBetValue.RemoveOwner(owner); }

    // ---- spin cycle ----
    // The spin button's release: start a spin, or stop the reels early.
    void MachineSpin();
    // Whether a spin request now would stop the running reels early (what the spin button shows as STOP).
    bool CanStopEarly() const;
    // Start the spin routine.
    void OneSpin();
    Routine DoOneSpin();
    void NextState();
    // Draw the window, let the developer tools override it and write it into the cards.
    ResultGrid SpinResult();
    // Takes the bet (experience, wallet, piggy bank) of the spin whose record is open.
    void InsertCoins();
    void ShowResult();
    // Pays the decided win of the open record and closes it; false when none is open.
    bool PaySpin();
    // The free-spin series as it stands (null when no free spins are left), and putting one back.
    nlohmann::json SeriesState() const;
    void RestoreSeries(const nlohmann::json& series);
    void ReSetSlots();
    void CheckChangeGameMode();
    void ChangeGameMode(GameMode GM);

    // ---- auto runs ----
    // Starts a counted run from autoPlaySettings at the balance and bet of now (a run already going is replaced;
    // a spin in play finishes first). False when the machine cannot take one (not set up, daily free spins
    // waiting to be taken).
    bool StartAutoRun();
    // Auto spin off, for the reason given (the counted run, if one runs, ends with it). A spin already asked
    // for is called off unless free spins are due; the spin that plays now plays out.
    void StopAutoSpin(AutoStop reason);
    // 1, or kTurboFactor while turbo is on.
    float SpinTimeFactor() const;

    // ---- bets ----
    void AddBetValue();
    void ReduceBetValue();
    void SetBetValue(int index);
    void UpdateBetValue();
    bool GetMaxBet();
    // The highest bet of the list the balance pays (-1: none); GetMaxBet moves the bet there.
    int AffordableBetIndex() const;
    static constexpr const char* kBetIndexKey = "BetIndex";

    // ---- lines ----
    void AddRewardLine();
    void SubRewardLine();
    // SetRewardLines(int): see SpinEvaluator.
    // Tell the bottom bar which line buttons can be used.
    void CheckRewardLine();
    // The key under which this machine keeps its line count.
    std::string RewardLineKey() const;

    // ---- reels ----
    void InitAllCards();
    // Strips of the current mode for the columns present; false when they cannot be loaded.
    bool InitStacks();
    void RandmnStack();
    void SpinAnima();
    void McStopAnima();
    void StopAnima(float stackStopTime);
    Routine AnimaStop(float stackStopTime);
    void CompleteStack();
    void AllCardStop();
    void DelayNextState();
    void OnStackStart(StackScript* stack);
    void OnStackStop(StackScript* stack);
    void ImageDOFade(Image* image);
    // Which columns hold back for a possible feature, given the result grid.
    static std::vector<bool> AnticipationColumns(const ResultGrid& grid);

    // What a spin's evaluation changes of the machine: kept before a spin (or the payback test) that may
    // have to be taken back, and put back when it must.
    struct CycleState {
        GameMode mode = GameMode::New1Vamo;
        int64_t bet = 0, win = 0, freeSpinWinCoins = 0, totalCost = 0;
        int32_t freeSpinTime = 0, lastFreeSpinTime = -1, spinMultiple = 1, totalSpinCount = 0;
        float transitionFreespinTime = 0;
        StickyMarks sticky{};
        ResultGrid result;
        std::vector<SpinWinLine> wins;
    };
    CycleState SaveCycle() const;
    void RestoreCycle(const CycleState& state);

    // ---- developer tools ----
    // The payback test on the live machine: spinCount base-game spins at a bet of 100 on the active lines,
    // then the mode's free games and bonus games as the machine's own payback model values them; the report
    // goes to the log. The machine's own state (mode, bet, free spins, multiplier, wins) is put back afterwards.
    struct PaybackTestReport {
        GameMode mode = GameMode::New1Vamo;
        int spins = 0;
        int64_t totalBet = 0;
        int64_t baseWin = 0;
        int64_t freeWin = 0;
        int64_t bonusWin = 0;
        int64_t hits = 0;
        int64_t counted = 0;  // base spins and free-game spins
        double BaseReturn() const { return totalBet ? double(baseWin) / double(totalBet) : 0; }
        double Return() const { return totalBet ? double(baseWin + freeWin + bonusWin) / double(totalBet) : 0; }
        double HitRate() const { return counted ? double(hits) / double(counted) : 0; }
    };
    std::optional<PaybackTestReport> TestPayback(int spinCount);
    // The forcing flags of the developer overlay applied to a drawn window, then cleared.
    void CheckTestCards(ResultGrid& grid);
    // "spins N  hit rate H  payback P": the live counters, for the log and the override panel.
    std::string PaybackCounters() const;

    // ---- set-up ----
    // The three companions exist; logs the first that is missing.
    bool CheckScripts();
    void EventHandle();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Log(const std::string& line) const;
    // The machine cannot run: a message on screen, then back to the start scene.
    void LoadFailed(const std::string& reason);
    void SetUpSharedInterface();
    void GatherAnticipationFrames();
    void AdvertPause();
    void PlaySound(const std::string& path) const;
    void MarkStickyWilds();
    void StepRewardLine(bool add);
    void ApplyScreenFitting();
    bool HasRowByRow() const;
    // The counted run's checks: before a paid spin (false: the run stopped, the spin does not start), and
    // once a spin's reels have stopped.
    bool AutoRunAllowsSpin(DataManager& data);
    void AutoRunAfterSpin();
    // A run goes on only while auto spin does: when something of the game's own switched it off, the run
    // stops as interrupted (true).
    bool EndRunIfAutoSpinOff();
    // Whether the settled outcome starts free spins or a bonus game; freeSpinsBefore: the free spins left
    // before it was judged.
    bool FeatureStarted(int32_t freeSpinsBefore) const;
    bool spinFeature_ = false;  // the spin in play started free spins or a bonus game
};
