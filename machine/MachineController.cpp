/*
 * Runs one slot machine scene from set-up to payout. Awake and Start find the scene's parts and
 * load reels and bets, and isReady gates play. DoOneSpin settles and stores the outcome first; the
 * reels then only show it, and the count of stopped cards leads through ShowResult to the payment.
 * NextState drives the cycle from Idle through OnSpin, OnStop, the free-spin total and
 * OnProcessing back to Idle, where free spins and auto runs schedule the next OneSpin.
 * FreeSpinTime and LastFreeSpinTime together tell where a free-spin series stands, and
 * currentSpinId marks a recorded spin that still has to be paid.
 */
#include "machine/MachineController.h"
#include "engine/Random.h"
#include "base/Money.h"

#include <algorithm>
#include <array>

#include "machine/CardsImagesSetting.h"
#include "machine/CardsMultipleSettingComponent.h"
#include "machine/CardsTypeSetting.h"
#include "core/FeatureRules.h"
#include "core/GridText.h"
#include "core/MachineTable.h"
#include "machine/Hax.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/References.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/MissionsManager.h"
#include "profile/DataManager.h"
#include "profile/SpinRecords.h"
#include "machine/AnimEnd.h"
#include "machine/CardScript.h"
#include "machine/FreeSpinModeSwitch.h"
#include "machine/New1VamoViscousWild.h"
#include "machine/New3atkFreeSpin.h"
#include "machine/SpinAnimRowByRow.h"
#include "machine/StackScript.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

MachineController* MachineController::curMachine = nullptr;
// Static, so both sums run on across every machine opened in the session; DoOneSpin divides them
// to get payBack.
int64_t MachineController::totalCost = 0;
int64_t MachineController::totalWin = 0;

namespace {
// Climbs to the topmost ancestor. A null argument comes back as null, and an object without a
// parent is its own root.
GameObject* RootOf(GameObject* g) {
    while (g && g->parent()) g = g->parent();
    return g;
}

constexpr const char* kStartScene = "StartScene";
// The delays of a normal spin are in seconds and are multiplied by SpinTimeFactor where they are
// used, so turbo shortens them together. Without turbo or held-back columns, five reels are
// released at 1.0, 1.3, 1.6, 1.9 and 2.2 seconds after the spin starts.
constexpr float kFirstStopDelay = 1.0f;
constexpr float kColumnStopGap = 0.3f;
constexpr float kSettleToPay = 0.5f;
constexpr float kAnticipationHold = 1.0f;  // a held-back column spins this much longer
constexpr float kNextSpinDelay = 0.2f;
constexpr float kSetUpSpeed = 15.1f;
constexpr float kLoadFailedReturn = 3.0f;
// A restored series goes on once the player has seen the machine.
constexpr float kRestoredSeriesDelay = 1.5f;
}  // namespace

MachineController::MachineController() { spinMultiple = 1; }

void MachineController::Log(const std::string& line) const {
    if (IsLog) Debug::Log("MachineController -> " + line);
}

void MachineController::PlaySound(const std::string& path) const {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes(path);
}

void MachineController::References(ReferenceVisitor& v) {
    REFERENCES(v, UITop, UIBottom, SRController, waController, LineController, AdManager, AdManagermanager,
               AdManagerRends, popupe, _cardsImageSetting, _cardsTypeSetting, _cardsMultipleSettingComponent,
               transitionAnim, winCellAnim, AllCardsList, StackImage, Stacks);
}

// ---------------------------------------------------------------------------------------------------
// Start-up

void MachineController::Awake() {
    // A machine opened without the persistent object sends the game back to its first scene.
    if (!MissionsManager::Instance()) {
        Debug::LogError("MachineController: no scene switcher, back to " + std::string(kStartScene));
        SceneManager::LoadScene(kStartScene);
        return;
    }
    Dele_OnStackStart.Add(this, [this](StackScript* s) { OnStackStart(s); });
    Dele_OnStackStop.Add(this, [this](StackScript* s) { OnStackStop(s); });
    ApplyScreenFitting();
    curMachine = this;
    activeScene = SceneManager::ActiveSceneName();
    autoPlaySettings = AutoPlaySettings::Load();
    StateReport::Add("autoPlay", this, [this] {
        nlohmann::json report = autoRun.Report(autoPlaySettings.turbo);
        report["settings"] = {{"spins", autoPlaySettings.spins},
                              {"stopOnBonus", autoPlaySettings.stopOnBonus},
                              {"winMultiple", autoPlaySettings.winMultiple},
                              {"lossMultiple", autoPlaySettings.lossMultiple}};
        return report;
    });
    // A scene without a row in the table keeps the freeSpinPause it already has.
    if (const MachineInfo* row = MachineTable::Find(activeScene)) freeSpinPause = row->freeSpinPause;
    SetUpSharedInterface();

    SRController = RewardDispatch::current ? RewardDispatch::current : FindInScene<RewardDispatch>();
    waController = FindInScene<WinPresenter>();
    LineController = FindInScene<LineDisplay>();
    _cardsImageSetting = gameObject->GetComponent<CardsImagesSetting>();
    _cardsMultipleSettingComponent = gameObject->GetComponent<CardsMultipleSettingComponent>();
    _cardsTypeSetting = gameObject->GetComponent<CardsTypeSetting>();
    if (!CheckScripts()) return;
    // The picture map may be needed before its own Awake has run (it stands later in the hierarchy).
    if (_cardsImageSetting->CardsImagesList.empty()) _cardsImageSetting->InitImagesList();
    SetMode(NowUseGameMode);
    SetLines(0);
    EventHandle();
    InitAllCards();
    // InitAllCards has to run first: InitStacks demands one strip for each entry of Stacks, so
    // with no columns gathered it would report failure.
    if (!InitStacks()) {
        LoadFailed("the reel strips of " + std::string(GameModeName(NowUseGameMode)) + " could not be loaded");
        return;
    }
    AnimaSpeed = kSetUpSpeed;
    isReady = true;
    Dele_MachineInit.Raise();
}

// Gives the end-animation view and the free-spin copies the machine's own scale, and multiplies
// the y positions of some of them by the screen factor. The objects are looked up in the scene
// because their own Awake may not have set the instance pointers yet.
void MachineController::ApplyScreenFitting() {
    // The canvas is always the reference canvas, so the factor is 1; the placements below still follow it.
    const float screenW = kCanvasSize.x, screenH = kCanvasSize.y;
    ScreenTransFormation = (CS.y / CS.x) * screenW / screenH;
    const Vector3 scale = gameObject->localScale;
    if (AnimEnd* end = AnimEnd::instance ? AnimEnd::instance : FindInScene<AnimEnd>()) {
        end->gameObject->localScale = scale;
        end->gameObject->localPosition = {0, end->gameObject->localPosition.y * ScreenTransFormation, 0};
        if (end->AnimEndView) {
            end->AnimEndView->localScale = scale;
            end->AnimEndView->localPosition = {0, end->AnimEndView->localPosition.y * ScreenTransFormation, 0};
        }
    }
    if (FreeSpinModeSwitch* fs = FindInScene<FreeSpinModeSwitch>()) {
        if (fs->FreeSpinMachine) {
            fs->FreeSpinMachine->localScale = scale;
            fs->FreeSpinMachine->localPosition = {0, fs->FreeSpinMachine->localPosition.y * ScreenTransFormation, 0};
        }
        if (fs->MachineCopy) {
            fs->MachineCopy->localScale = scale;
            fs->MachineCopy->localPosition = gameObject->localPosition;
        }
    }
    if (New1VamoViscousWild* sticky = FindInScene<New1VamoViscousWild>()) sticky->gameObject->localScale = scale;
}

// Adds the shared interface to a scene that has no top bar of its own, then moves the scene's
// reward dispatcher into the place where the copy's dispatcher stood. Without a dispatcher on
// either side the copy simply stays as it was created.
void MachineController::SetUpSharedInterface() {
    if (FindInScene<MachineTopBar>()) return;
    MissionsManager* missions = MissionsManager::Instance();
    if (!missions || !missions->objUI) return;
    // Looked up before the copy is created. Afterwards two dispatchers would be in the scene and
    // the search could return the wrong one.
    RewardDispatch* scenePort = FindInScene<RewardDispatch>();
    Component* sceneDispatch = ComponentOf(scenePort);
    GameObject* ui = GameObject::Instantiate(missions->objUI, nullptr);
    ui->SetActive(true);
    for (const auto& child : ui->children()) {
        child->localPosition.x = 0;
        child->localPosition.z = 0;
    }
    Component* uiDispatch = ComponentOf(ui->GetComponentInChildren<RewardDispatch>(true));
    if (!sceneDispatch || !uiDispatch) return;
    // The scene keeps its own dispatcher (it knows the scene's bonus panels); the copy's one goes.
    GameObject* place = uiDispatch->gameObject->parent() ? uiDispatch->gameObject->parent() : ui;
    // When the dispatcher sits on the copy's root, only the component is destroyed, since
    // destroying the object would take the whole interface with it. The removal is immediate so
    // that one dispatcher is left when the scene's own is made current.
    Object::DestroyImmediate(uiDispatch->gameObject == ui ? static_cast<Object*>(uiDispatch) : uiDispatch->gameObject);
    scenePort->MakeCurrent();
    // The root is taken before SetParent, because after the move the dispatcher's root is the new
    // interface and the old one could no longer be reached from it.
    GameObject* oldRoot = RootOf(sceneDispatch->gameObject);
    sceneDispatch->gameObject->SetParent(place, false);
    sceneDispatch->gameObject->SetAsFirstSibling();
    sceneDispatch->gameObject->localPosition = {0, 0, 0};
    // Moved out of a root the scene has not woken yet, it would never get its Awake: show it anew.
    if (!sceneDispatch->awakeCalled_ && sceneDispatch->gameObject->activeSelf()) {
        sceneDispatch->gameObject->SetActive(false);
        sceneDispatch->gameObject->SetActive(true);
    }
    // An old interface root of its own goes with it; the machine's own scene root never does.
    if (oldRoot && oldRoot != sceneDispatch->gameObject && oldRoot != RootOf(gameObject)) {
        Debug::Log("Destroy OldUI:" + oldRoot->name);
        Object::Destroy(oldRoot);
    }
}

bool MachineController::CheckScripts() {
    if (!_cardsImageSetting) {
        Debug::LogError("Missing Component : CardsImagesSetting!");
        return false;
    }
    if (!_cardsMultipleSettingComponent) {
        Debug::LogError("Missing Component : CardsMultipleSetting!");
        return false;
    }
    if (!_cardsTypeSetting) {
        Debug::LogError("Missing Component : CardsTypeSetting!");
        return false;
    }
    return true;
}

void MachineController::EventHandle() {
    if (DataManager* data = DataManager::Instance()) data->Dele_PlayerLevelUp.Add(this, [this] { UpdateBetValue(); });
    // The piggy bank and the treasure map join the cycle here once they exist.
}

// Closes the machine for play, shows the reason on a panel under the canvas and leaves the scene
// after kLoadFailedReturn seconds. Clearing isReady also matters when Start calls this, as Awake
// had already set it.
void MachineController::LoadFailed(const std::string& reason) {
    isReady = false;
    Debug::LogError("This machine cannot be played: " + reason);
    GameObject* canvas = RootOf(gameObject);
    GameObject* panel = GameObject::Create("LoadFailedMessage", canvas);
    panel->size = {900, 220};
    auto* plate = panel->AddComponent<Image>();
    plate->color = Color(0.08f, 0.05f, 0.12f, 0.92f);
    GameObject* label = GameObject::Create("Text", panel);
    label->size = {860, 180};
    auto* text = label->AddComponent<Text>();
    // Back to the lobby page the player came from (the game goes on there); the start scene only when
    // there is no game around the machine.
    MissionsManager* missions = MissionsManager::Instance();
    text->text = "This machine cannot be opened:\n" + reason + (missions ? ".\nBack to the lobby..." : ".\nBack to the start...");
    text->fontSize = 30;
    Invoke("ReturnToStart", kLoadFailedReturn, [] {
        if (MissionsManager* m = MissionsManager::Instance())
            m->LoadLevel(m->LastLobbyScence);
        else
            SceneManager::LoadScene(kStartScene);
    });
}

// Second half of the set-up, for things that need the other objects awake. The order counts:
// UpdateBetValue fills BetList, which RestoreSeries searches for the stored bet, and the reels
// must be filled before a restored series can schedule a spin.
void MachineController::Start() {
    if (!isReady) return;
    UITop = FindInScene<MachineTopBar>();
    if (!UIBottom) UIBottom = FindInScene<MachineBottomBar>();
    if (!waController) waController = FindInScene<WinPresenter>();
    if (!LineController) LineController = FindInScene<LineDisplay>();
    if (RewardDispatch::current) SRController = RewardDispatch::current;
    // A bonus game with a damaged table would read out of its range later: the machine does not open.
    if (SRController)
        if (const std::string bad = SRController->CheckGames(); !bad.empty()) {
            LoadFailed(bad);
            return;
        }
    UpdateBetValue();
    if (BGM)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(BGM, true);
    // CompleteStack compares its running count with this total, so it must cover every card of
    // every column, including the ones outside the visible rows.
    totalCardsCount = 0;
    for (const auto& column : AllCardsList) totalCardsCount += static_cast<int32_t>(column.size());
    RandmnStack();
    GatherAnticipationFrames();
    // A free-spin series left by an earlier visit (or a run that ended) goes on where it stopped.
    const std::string seriesKey = SpinRecords::SeriesKey(activeScene);
    // Parsing with exceptions switched off turns damaged text into a discarded value. That is not
    // an object, so RestoreSeries ignores it and the machine opens normally.
    if (PlayerPrefs::HasKey(seriesKey))
        RestoreSeries(nlohmann::json::parse(PlayerPrefs::GetString(seriesKey, ""), nullptr, false));
    if (DataManager* data = DataManager::Instance(); data && data->dailyFreespinCount > 0)
        if (DailyFreeSpinOffer::current) DailyFreeSpinOffer::current->ShowDailyFreespinPanel(true);
    if (MissionsManager* missions = MissionsManager::Instance(); missions && missions->objSpinSlider) {
        GameObject* slider = GameObject::Instantiate(missions->objSpinSlider, gameObject->parent());
        slider->SetActive(true);
    }
}

void MachineController::OnDestroy() {
    // Leaving in the middle of a spin (the lobby button, closing the window) pays its decided win now.
    if (currentSpinId != 0) {
        // ShowResult normally adds this win. A currentSpinId that is still set proves ShowResult
        // has not run for the spin, because PaySpin clears the id, so the win is not counted
        // twice.
        totalWin += WinCoinsNow;
        PaySpin();
    }
    // A machine that never set up has no bet of its own to keep.
    if (isReady && !BetList.empty()) PlayerPrefs::SetInt(kBetIndexKey, BetIndex);
    // Cleared only while it still points here, since the next machine may have registered itself
    // before this one is destroyed.
    if (curMachine == this) curMachine = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The spin

bool MachineController::CanStopEarly() const {
    if (!isReady || _spinStates != SpinStates::OnSpin || HasRowByRow()) return false;
    const DataManager* data = DataManager::Instance();
    return !(data && data->dailyFreespinCount > 0);
}

// The player's spin request has two meanings. While the reels turn it drops the timed stop and
// stops them quickly; at rest it starts a spin, unless one is already scheduled or an auto run or
// free-spin series is going to start it.
void MachineController::MachineSpin() {
    if (!isReady) return;
    DataManager* data = DataManager::Instance();
    if (data && data->dailyFreespinCount > 0) return;
    if (_spinStates == SpinStates::OnSpin) {
        CancelInvoke("McStopAnima");
        if (CanStopEarly()) StopAnima(StackStopFastTime);
        return;
    }
    if (_spinStates == SpinStates::Idle && !IsInvoking("OneSpin") && !IsAutoSpin && FreeSpinTime <= 0) OneSpin();
}

void MachineController::OneSpin() {
    // One spin at a time: a request while a spin is being set up or played would take a second bet.
    if (!isReady || _spinStates != SpinStates::Idle || IsRunning("DoOneSpin")) {
        Log("OneSpin ignored in " + std::string(SpinStatesName(_spinStates)));
        return;
    }
    // Granted daily free spins start from their panel; until then no other spin may use up the grant.
    if (DataManager* data = DataManager::Instance(); data && data->dailyFreespinCount > 0 && FreeSpinTime <= 0) {
        Log("OneSpin waits for the daily free spins to be taken");
        return;
    }
    StartCoroutine(DoOneSpin(), "DoOneSpin");
}

// Plays one spin up to the moment the reels start. It goes through the pending mode change, the
// bet check, the outcome, the stored record and then the animation. Each co_return before
// NextState leaves the machine in Idle, so a later request can try again.
Routine MachineController::DoOneSpin() {
    co_await WaitFrames(1);
    DataManager* data = DataManager::Instance();
    if (!data) co_return;
    // LastFreeSpinTime is -1 only after a paid spin, so with free spins waiting this is the first
    // spin of a new series and the transition plays once.
    if (transitionAnim && FreeSpinTime > 0 && LastFreeSpinTime == -1) {
        GameObject* parent = RootOf(gameObject);
        if (AnimTool::instance) {
            AnimTool::instance->CreateAnim(transitionAnim, parent, {0, 0, 0}, true, 3.0f);
        } else if (GameObject* anim = GameObject::Instantiate(transitionAnim, parent)) {
            anim->localPosition = {0, 0, 0};
            anim->SetActive(true);
            Object::Destroy(anim, 3.0f);
        }
    }
    // The wait is split so that the mode changes halfway through the transition. With a
    // transitionFreespinTime of 2, the new reels and pictures come in after 1 second and the spin
    // goes on 1 second later. The time is then cleared, so later spins don't wait.
    if (transitionFreespinTime > 0) co_await WaitSeconds(transitionFreespinTime * 0.5f);
    if (data->dailyFreespinCount <= 0) CheckChangeGameMode();
    if (transitionFreespinTime > 0) co_await WaitSeconds(transitionFreespinTime * 0.5f);
    transitionFreespinTime = 0;

    // A counted run keeps the bet it was set up at (its limits are counted in it): it stops rather than
    // spin at a lower bet.
    if (FreeSpinTime <= 0 && data->dailyFreespinCount <= 0 && !AutoRunAllowsSpin(*data)) co_return;
    // GetMaxBet is reached only when a paid spin costs more than the balance, and it lowers the
    // bet as a side effect. With 700 coins, a bet of 1000 and a bet list of 100, 500 and 1000, it
    // sets 500 and the spin goes ahead. The store opens only when not even the smallest bet fits.
    if (data->TotalCoins() - BetCoinsNow < 0 && FreeSpinTime <= 0 && !GetMaxBet()) {
        Log("no affordable bet, opening the store");
        ++refusedSpins;
        if (UITop) UITop->ShowShop();
        co_return;
    }
    // What the spin changes of the machine, put back when the profile refuses to record it.
    const CycleState before = SaveCycle();
    const int32_t dailyBefore = data->dailyFreespinCount;

    if (FreeSpinTime <= 0) {
        totalSpinCount += 1;
        totalCost += BetCoinsNow;
    }
    Dele_OnSpinInit.Raise();
    ReSetSlots();
    // Must be read before the profile's counter is overwritten below. On the last daily spin the
    // counter drops to 0, and the win would otherwise be worked out at the normal bet.
    const bool dailySpin = data->dailyFreespinCount > 0;
    bool freeSpin = false;
    // Counts the spin off before it is judged. A series of 3 leaves FreeSpinTime and
    // LastFreeSpinTime at 2, 1 and 0 on its spins, and the next paid spin sets LastFreeSpinTime to
    // -1. If JudgeReward adds spins, only FreeSpinTime grows, which is how a fresh award shows up.
    if (FreeSpinTime != 0) {
        FreeSpinTime -= 1;
        LastFreeSpinTime = FreeSpinTime;
        freeSpin = true;
    } else {
        LastFreeSpinTime = -1;
    }
    // Positive means daily spins are left, 0 that the last one is being played, and -1 that there
    // is no daily series. The 0 lasts for one spin and makes NextState announce the normal bet
    // again when that spin ends.
    data->dailyFreespinCount = data->dailyFreespinCount > 0 ? FreeSpinTime : -1;

    // The outcome is settled before anything moves.
    SlotsList_Result = SpinResult();
    if (New1VamoViscousWild::instance)
        stickyWilds = New1VamoViscousWild::instance->Rell;
    else
        stickyWilds = {};
    // Taken after this spin was counted off and before JudgeReward can add more. With 4 left here
    // and 10 awarded, FeatureStarted compares 14 with 4 and reports a feature; comparing with the
    // count before the spin could hide an award of one.
    const int32_t freeSpinsBefore = FreeSpinTime;
    JudgeReward(SlotsList_Result, WinResultList);
    spinFeature_ = FeatureStarted(freeSpinsBefore);
    WinCoinsNow = GetWinCoins(dailySpin ? std::optional<int64_t>(data->dailyFreespinBet) : std::nullopt);
    // Paid wins are added too. CheckChangeGameMode clears the sum when it opens a series, so what
    // went before is not shown as part of that series.
    FreeSpinWinCoins += WinCoinsNow;

    // A spin is a record before it is a show: the bet, its experience and piggy-bank share, and the decided
    // outcome with the series it leaves are stored together, or the spin does not happen.
    SpinRecord record;
    record.machine = activeScene;
    record.time = DateTime::Now().ToString();
    record.bet = freeSpin ? 0 : BetCoinsNow;
    record.win = WinCoinsNow;
    record.free = freeSpin;
    record.daily = dailySpin;
    record.window = GridToText(SlotsList_Result);
    record.series = SeriesState();
    const bool recorded = data->Atomically([&] {
        // The record is opened first because InsertCoins books the debit under the spin's id. Both
        // happen inside one Atomically call, so a bet is not taken without a record to pay from.
        currentSpinId = SpinRecords::Open(record);
        if (!freeSpin) InsertCoins();
    });
    if (!recorded || currentSpinId == 0) {
        // With the id at 0, neither ShowResult nor OnDestroy will try to pay a spin that was never
        // stored.
        currentSpinId = 0;
        RestoreCycle(before);
        data->dailyFreespinCount = dailyBefore;
        ReSetSlots();
        ++unrecordedSpins;
        StopAutoSpin(AutoStop::Interrupted);
        Debug::LogError("MachineController: the spin could not be recorded, so it did not start");
        co_return;
    }
    if (!freeSpin && !dailySpin) autoRun.CountSpin();
    if (!freeSpin && CoinThrow::current) CoinThrow::current->Throwing(BetIndex + 1, BetCoinsNow);
    payBack = totalCost > 0 ? static_cast<float>(totalWin) / static_cast<float>(totalCost) : 0.0f;
    Log("spin " + std::to_string(totalSpinCount) + " win " + std::to_string(WinCoinsNow));

    // The state has to be OnSpin before the stop timer fires, because StopAnima ignores calls in
    // other states and the reels would keep turning.
    NextState();
    if (SpinAnimRowByRow* rows = gameObject->GetComponent<SpinAnimRowByRow>())
        rows->SetSpinStartAnim();
    else
        SpinAnima();
    // True for the last free spin only when the spin itself awarded no further ones. The flag
    // waits until NextState reaches the free-spin total, after the win has been shown.
    if (freeSpin && LastFreeSpinTime == 0 && FreeSpinTime == 0 && FreeSpinWinCoins > 0) NeedShowFreeSpinWinCoins = true;
}

// Draws the window of the spin, lets the test overrides replace it and writes the types onto the
// cards. Grid rows 0 to 2 go to cards 1 to 3 of a column, as card 0 lies outside the result.
ResultGrid MachineController::SpinResult() {
    ResultGrid grid = GetRandomResult(Random::Source());
    if (forcedResult && forcedResult->size() == grid.size()) grid = *forcedResult;
    // A forced result serves one spin. It is dropped even when its column count did not match and
    // the random window was kept.
    forcedResult.reset();
    // The developer's tools: the forcing flags, then the cell-by-cell override.
    CheckTestCards(grid);
    if (Hax::instance && Hax::instance->Replace) grid = Hax::instance->ReplaceRell(std::move(grid));
    for (size_t c = 0; c < grid.size() && c < AllCardsList.size(); ++c)
        for (int r = 0; r < 3; ++r)
            if (r + 1 < static_cast<int>(AllCardsList[c].size())) AllCardsList[c][r + 1]->TypeOfCard = grid[c][r];
    return grid;
}

// Books everything a paid spin costs or earns up front: experience equal to the bet, the debit,
// and nine tenths of the bet into the piggy bank, so a bet of 1000 adds about 900. It relies on
// currentSpinId being set already.
void MachineController::InsertCoins() {
    DataManager* data = DataManager::Instance();
    ERR_FAIL_NULL(data);
    data->AddExp(BetCoinsNow);
    data->Debit(BetCoinsNow, CoinFlow::Bet, {activeScene, currentSpinId});
    data->SetPiggyBankCoins(data->PiggyBankCoins() + MultiplyCoins(BetCoinsNow, 0.9f));
}

bool MachineController::PaySpin() {
    if (currentSpinId == 0) return false;
    const int64_t id = currentSpinId;
    // Cleared before paying, so a second call, for example from OnDestroy after ShowResult,
    // returns without paying again. Only the id goes to the profile; WinCoinsNow is not passed on.
    currentSpinId = 0;
    lastSpinId = id;
    DataManager* data = DataManager::instance && DataManager::instance->IsAlive() ? DataManager::instance : nullptr;
    if (!data) {
        // The record stays open: the next start pays it.
        Debug::LogError("MachineController: no profile to pay the spin " + std::to_string(id) + " into");
        return false;
    }
    return data->PaySpin(id);
}

// Describes the free-spin series as it stands after the current spin, for storing with the spin's
// record. It is null when no spins are left. The held cells are written as column and row pairs,
// so a wild in the middle of the first column becomes 0, 1.
nlohmann::json MachineController::SeriesState() const {
    if (FreeSpinTime <= 0) return nullptr;
    nlohmann::json sticky = nlohmann::json::array();
    for (size_t c = 0; c < stickyWilds.size(); ++c)
        for (int r = 0; r < 3; ++r)
            if (stickyWilds[c][size_t(r)]) sticky.push_back({c, r});
    return {{"freeSpinTime", FreeSpinTime},         {"lastFreeSpinTime", LastFreeSpinTime},
            {"mode", std::string(GameModeName(NowUseGameMode))}, {"spinMultiple", spinMultiple},
            {"freeSpinWinCoins", FreeSpinWinCoins}, {"bet", BetCoinsNow},
            {"sticky", sticky}};
}

// Takes up a stored series and schedules its next spin. The count must lie between 1 and 10000,
// and the stored mode must share its base mode with this machine. A missing key or a wrong type
// throws and is caught below, in which case no spin is scheduled.
void MachineController::RestoreSeries(const nlohmann::json& series) {
    if (!series.is_object()) return;
    try {
        const int32_t left = series.at("freeSpinTime").get<int32_t>();
        const std::optional<GameMode> mode = GameModeFromName(series.at("mode").get<std::string>());
        if (left <= 0 || left > 10000 || !mode || BaseModeOf(*mode) != BaseModeOf(NowUseGameMode)) {
            Debug::LogError("MachineController: the stored free-spin series does not belong to this machine");
            return;
        }
        const int64_t bet = series.at("bet").get<int64_t>();
        // A bet that is no longer in the list leaves the bet from UpdateBetValue in place.
        if (auto it = std::find(BetList.begin(), BetList.end(), bet); it != BetList.end()) {
            BetIndex = static_cast<int32_t>(it - BetList.begin());
            BetCoinsNow = bet;
            Dele_UpdateBetValue.Raise(BetCoinsNow);
        }
        if (*mode != NowUseGameMode) ChangeGameMode(*mode);
        FreeSpinTime = left;
        // Kept with the count because -1 means that the series was won but not begun. Its first
        // spin then still gets the transition and the change to the free-spin mode.
        LastFreeSpinTime = series.at("lastFreeSpinTime").get<int32_t>();
        spinMultiple = std::max(1, series.at("spinMultiple").get<int32_t>());
        FreeSpinWinCoins = std::max<int64_t>(0, series.at("freeSpinWinCoins").get<int64_t>());
        stickyWilds = {};
        for (const auto& cell : series.value("sticky", nlohmann::json::array())) {
            const int c = cell.at(0).get<int>(), r = cell.at(1).get<int>();
            if (c < 0 || c >= 5 || r < 0 || r > 2) continue;
            stickyWilds[size_t(c)][size_t(r)] = true;
            if (New1VamoViscousWild::instance) New1VamoViscousWild::instance->AddWild(c, r);
        }
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(std::string("MachineController: the stored free-spin series cannot be read: ") + e.what());
        return;
    }
    if (DataManager* data = DataManager::Instance())
        data->Notify("Your free spins were restored: " + std::to_string(FreeSpinTime) + " to play");
    Invoke("OneSpin", kRestoredSeriesDelay, [this] { OneSpin(); });
}

void MachineController::ShowResult() {
    // The payment comes before any celebration, so leaving the machine during the win animation
    // costs the player nothing.
    PaySpin();
    totalWin += WinCoinsNow;
    // The reels have stopped and the win is paid: a counted run decides here whether it goes on, before the
    // celebration or a bonus game takes over.
    AutoRunAfterSpin();
    // Control passes to the win presenter or the dispatcher, and the cycle stays in its present
    // state until something calls NextState. With neither of them in the scene the step is taken
    // here, or the machine would never get back to Idle.
    if (waController) {
        waController->StartWinAnim();
    } else if (RewardDispatch::current) {
        RewardDispatch::current->StartSpecailState();
    } else {
        NextState();
    }
}

MachineController::CycleState MachineController::SaveCycle() const {
    CycleState s;
    s.mode = NowUseGameMode;
    s.bet = BetCoinsNow;
    s.win = WinCoinsNow;
    s.freeSpinWinCoins = FreeSpinWinCoins;
    s.totalCost = totalCost;
    s.freeSpinTime = FreeSpinTime;
    s.lastFreeSpinTime = LastFreeSpinTime;
    s.spinMultiple = spinMultiple;
    s.totalSpinCount = totalSpinCount;
    s.transitionFreespinTime = transitionFreespinTime;
    s.sticky = stickyWilds;
    s.result = SlotsList_Result;
    s.wins = WinResultList;
    return s;
}

void MachineController::RestoreCycle(const CycleState& s) {
    // The mode comes first because ChangeGameMode reloads strips and paytable and touches other
    // objects; the saved values are then written over whatever that left.
    if (NowUseGameMode != s.mode) ChangeGameMode(s.mode);
    BetCoinsNow = s.bet;
    WinCoinsNow = s.win;
    FreeSpinWinCoins = s.freeSpinWinCoins;
    totalCost = s.totalCost;
    FreeSpinTime = s.freeSpinTime;
    LastFreeSpinTime = s.lastFreeSpinTime;
    spinMultiple = s.spinMultiple;
    totalSpinCount = s.totalSpinCount;
    transitionFreespinTime = s.transitionFreespinTime;
    stickyWilds = s.sticky;
    SlotsList_Result = s.result;
    WinResultList = s.wins;
}

void MachineController::ReSetSlots() {
    WinCoinsNow = 0;
    WinResultList.clear();
}

// Moves the cycle one step and does the work of the new state. In most steps the state is set
// before anything is called, since the calls can lead back in here and must find the new state.
// Nested steps log first, so an outer line may show a state further along than its own step.
void MachineController::NextState() {
    const SpinStates from = _spinStates;
    switch (from) {
        case SpinStates::Idle:
            _spinStates = SpinStates::OnSpin;
            if (UIBottom) UIBottom->SetButtonActive(false);
            Dele_OnSpinStart.Raise();
            PlaySound("Sound/Clip/btnSpin");
            break;
        case SpinStates::OnSpin:
            _spinStates = SpinStates::OnStop;
            break;
        case SpinStates::OnStop:
            _spinStates = SpinStates::ShowFreeSpinWinAndRewardTransitions;
            Dele_Processing.Raise();
            ShowResult();
            break;
        case SpinStates::ShowFreeSpinWinAndRewardTransitions:
            _spinStates = SpinStates::OnProcessing;
            if (NowUseGameMode == GameMode::New1VamoFreeSpin && New1VamoViscousWild::instance)
                New1VamoViscousWild::instance->ShowWildRell();
            if (NeedShowFreeSpinWinCoins) {
                NeedShowFreeSpinWinCoins = false;
                if (FreeSpinTotal::current) {
                    // The cycle rests in OnProcessing while the total is on show, and the callback
                    // takes the next step. The sum is cleared only then, so it stays intact during
                    // the display.
                    FreeSpinTotal::current->ShowBonusGameWinNum(FreeSpinWinCoins, [this] {
                        FreeSpinWinCoins = 0;
                        NextState();
                    });
                    break;
                }
                FreeSpinWinCoins = 0;
            }
            NextState();
            break;
        case SpinStates::OnProcessing: {
            if (UIBottom) UIBottom->SetButtonActive(true);
            // Raised while the state is still OnProcessing, so a listener that asks for a spin at
            // this point is turned away by OneSpin.
            Dele_Idle.Raise();
            _spinStates = SpinStates::Idle;
            DataManager* data = DataManager::Instance();
            if (data && data->dailyFreespinCount == 0) Dele_UpdateBetValue.Raise(BetCoinsNow);
            AdvertPause();
            EndRunIfAutoSpinOff();
            // A finished auto run has cleared IsAutoSpin by now, so only remaining free spins or a
            // run still going bring another spin. The name "OneSpin" lets MachineSpin see the
            // pending call and StopAutoSpin cancel it.
            if (FreeSpinTime > 0 || IsAutoSpin)
                Invoke("OneSpin", kNextSpinDelay * SpinTimeFactor(), [this] { OneSpin(); });
            break;
        }
    }
    Log(std::string(SpinStatesName(from)) + " -> " + std::string(SpinStatesName(_spinStates)));
}

// ---------------------------------------------------------------------------------------------------
// Counted auto runs

bool MachineController::StartAutoRun() {
    DataManager* data = DataManager::Instance();
    if (!isReady || !data || data->dailyFreespinCount > 0) return false;
    autoRun.Start(autoPlaySettings, data->TotalCoins(), BetCoinsNow);
    if (!IsAutoSpin) AutoSpinADCD = DateTime::Now();
    IsAutoSpin = true;
    Log("auto run of " + std::to_string(autoPlaySettings.spins) + " spins");
    if (_spinStates == SpinStates::Idle && !IsRunning("DoOneSpin") && !IsInvoking("OneSpin")) OneSpin();
    return true;
}

void MachineController::StopAutoSpin(AutoStop reason) {
    IsAutoSpin = false;
    // A pending spin is called off only when it would be a paid one; free spins already won go on
    // without the auto run.
    if (FreeSpinTime <= 0) CancelInvoke("OneSpin");
    if (!autoRun.running) return;
    const DataManager* data = DataManager::Instance();
    autoRun.Stop(reason, data ? data->TotalCoins() : 0);
    Log("auto run stopped: " + std::string(AutoStopName(reason)));
}

float MachineController::SpinTimeFactor() const { return autoPlaySettings.turbo ? kTurboFactor : 1.0f; }

// Tells whether this spin won something that interrupts ordinary play: more free spins, or a win
// line with a non-zero WinNum that opens a bonus game. A coin grab counts only where the machine's
// table row allows it.
bool MachineController::FeatureStarted(int32_t freeSpinsBefore) const {
    if (FreeSpinTime > freeSpinsBefore) return true;
    // The bonus games the dispatcher would start for this win list (the machine's row only asked when a
    // coin grab comes up).
    for (const SpinWinLine& win : WinResultList) {
        if (win.WinNum == 0) continue;
        const BonusGame game = BonusGameOf(NowUseGameMode, win.WinType);
        if (game == BonusGame::None) continue;
        if (game == BonusGame::CoinGrab) {
            const MachineInfo* row = MachineTable::Find(activeScene);
            if (!(row && row->coinGrab)) continue;
        }
        return true;
    }
    return false;
}

bool MachineController::EndRunIfAutoSpinOff() {
    // IsAutoSpin can be off while the counted run still thinks it is running. This brings the two
    // together and returns true only when it ended the run.
    if (!autoRun.running || IsAutoSpin) return false;
    StopAutoSpin(AutoStop::Interrupted);
    return true;
}

// Asked before paid spins only. Without a run, or when the run has just been closed because auto
// spin was off, the spin may go ahead as a single one. Otherwise the run's own limits decide, and
// a refusal stops the run as well.
bool MachineController::AutoRunAllowsSpin(DataManager& data) {
    if (!autoRun.running || EndRunIfAutoSpinOff()) return true;
    const AutoStop stop = autoRun.BeforeSpin(data.TotalCoins(), BetCoinsNow);
    if (stop == AutoStop::None) return true;
    StopAutoSpin(stop);
    if (stop == AutoStop::Coins) {
        // As any spin the balance cannot pay: the store instead.
        ++refusedSpins;
        if (UITop) UITop->ShowShop();
    }
    return false;
}

void MachineController::AutoRunAfterSpin() {
    if (!autoRun.running || EndRunIfAutoSpinOff()) return;
    if (const AutoStop stop = autoRun.AfterSpin(WinCoinsNow, spinFeature_); stop != AutoStop::None) StopAutoSpin(stop);
}

// Measures unbroken auto-spin time. Each return to Idle with auto spin off moves the start mark to
// now, so only a stretch longer than kAutoSpinAdvertSeconds triggers an advert, and the mark then
// starts afresh.
void MachineController::AdvertPause() {
    const DateTime now = DateTime::Now();
    if (!IsAutoSpin) {
        AutoSpinADCD = now;
        return;
    }
    if (now.TotalSeconds() - AutoSpinADCD.TotalSeconds() > kAutoSpinAdvertSeconds) {
        ++autoSpinAdverts;
        if (PlayShowInterstitial) PlayShowInterstitial();
        AutoSpinADCD = now;
    }
}

// ---------------------------------------------------------------------------------------------------
// Free-spin modes

void MachineController::CheckChangeGameMode() {
    if (LastFreeSpinTime <= 0 && FreeSpinTime > 0) {
        FreeSpinWinCoins = 0;
        if (const GameMode free = FreeSpinModeOf(NowUseGameMode); free != NowUseGameMode) ChangeGameMode(free);
        PlaySound("Sound/Clip/freespin");
        return;
    }
    if (LastFreeSpinTime < 0) return;
    if (FreeSpinTime != 0) return;
    const GameMode base = BaseModeOf(NowUseGameMode);
    if (base == NowUseGameMode) return;
    // The sticky wilds' marks go with the series.
    if (HasStickyWilds(NowUseGameMode) && New1VamoViscousWild::instance) New1VamoViscousWild::instance->ClearWildRell();
    ChangeGameMode(base);
}

void MachineController::ChangeGameMode(GameMode GM) {
    const bool freeSpinLook = IsFreeSpinMode(GM);
    if (FreeSpinModeSwitch::instance) FreeSpinModeSwitch::instance->SwitchMode(!freeSpinLook);
    NowUseGameMode = GM;
    switch (GM) {
        case GameMode::New3atk:
            if (New3atkFreeSpin::instance) New3atkFreeSpin::instance->OutFreeSpin();
            break;
        case GameMode::New3atkFreeSpin:
            if (New3atkFreeSpin::instance) New3atkFreeSpin::instance->GetInFreeSpin();
            break;
        case GameMode::New1Vamo:
        case GameMode::New1VamoFreeSpin:
            if (New1VamoViscousWild::instance) New1VamoViscousWild::instance->ChangeImages(GM);
            break;
        default:
            break;
    }
    // Pictures, strips and paytable always follow the mode, so a mode is never played on another's table.
    if (_cardsImageSetting) _cardsImageSetting->InitImagesList();
    if (!InitStacks()) Debug::LogError("MachineController: the strips of " + std::string(GameModeName(GM)) + " are missing");
    SetMode(GM);  // the paytable; the active lines stay as they are
}

// ---------------------------------------------------------------------------------------------------
// Bets

void MachineController::UpdateBetValue() {
    DataManager* data = DataManager::Instance();
    ERR_FAIL_NULL(data);
    BetList = LevelTables::GetBetList(data->PlayerLevel());
    const int last = static_cast<int>(BetList.size()) - 1;
    // The stored index is held between 1 and the last entry, so a first visit starts on the second
    // bet. With five bets, a stored 0 gives 1 and a stored 9 gives 4. A list with a single bet is
    // brought back to index 0 on the next line.
    BetIndex = static_cast<int32_t>(std::clamp<int64_t>(PlayerPrefs::GetInt(kBetIndexKey, 0), 1, std::max(1, last)));
    if (BetIndex > last) BetIndex = last;
    BetCoinsNow = BetList[BetIndex];
    if (UIBottom) {
        UIBottom->ShowBetValue(BetCoinsNow);
        if (BetIndex < last)
            UIBottom->SetButtonMaxMin(true, BetIndex > 0);
        else
            UIBottom->SetButtonMaxMin(false, true);
    }
}

void MachineController::AddBetValue() {
    if (BetList.empty()) return;
    PlaySound("Sound/Clip/Sound/Spin1");
    if (UIBottom) UIBottom->SetButtonMaxMin(true, true);
    const int last = static_cast<int>(BetList.size()) - 1;
    // BetIndex is moved before SetBetValue is called, because that method stores BetIndex itself
    // and not the index it is given.
    BetIndex = std::min(BetIndex + 1, last);
    SetBetValue(BetIndex);
    if (BetIndex >= last && UIBottom) UIBottom->SetButtonMaxMin(false, true);
}

void MachineController::ReduceBetValue() {
    if (BetList.empty()) return;
    PlaySound("Sound/Clip/Sound/Spin1");
    if (UIBottom) UIBottom->SetButtonMaxMin(true, true);
    BetIndex = std::max(BetIndex - 1, 0);
    SetBetValue(BetIndex);
    if (BetIndex <= 0 && UIBottom) UIBottom->SetButtonMaxMin(true, false);
}

void MachineController::SetBetValue(int index) {
    if (BetList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(BetList.size()) - 1);
    BetCoinsNow = BetList[index];
    PlayerPrefs::SetInt(kBetIndexKey, BetIndex);
    Dele_UpdateBetValue.Raise(BetCoinsNow);
}

// Searches from the top and returns the last entry the balance can cover, or -1 when there is none
// or no profile. A bet equal to the balance counts as affordable. In an ascending list this is the
// highest possible bet.
int MachineController::AffordableBetIndex() const {
    const DataManager* data = DataManager::Instance();
    if (!data) return -1;
    for (int index = static_cast<int>(BetList.size()) - 1; index >= 0; --index)
        if (BetList[index] <= data->TotalCoins()) return index;
    return -1;
}

bool MachineController::GetMaxBet() {
    ERR_FAIL_NULL_V(DataManager::Instance(), false);
    const int index = AffordableBetIndex();
    if (index < 0) return false;
    SetBetValue(index);
    BetIndex = index;
    if (UIBottom) UIBottom->SetButtonMaxMin(true, index != 0);
    // SetBetValue ran before BetIndex was changed and stored the old index, so the key is written
    // again with the new one.
    PlayerPrefs::SetInt(kBetIndexKey, BetIndex);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Lines

std::string MachineController::RewardLineKey() const { return SceneManager::ActiveSceneName() + "rewardline"; }

void MachineController::AddRewardLine() { StepRewardLine(true); }
void MachineController::SubRewardLine() { StepRewardLine(false); }

void MachineController::StepRewardLine(bool add) {
    PlaySound("Sound/Clip/Sound/Spin1");
    _cardsMultipleSetting.GetRewardLine(add, RewardLinesNumber);
    SetRewardLines(RewardLinesNumber);
    if (UIBottom)
        if (Text* count = UIBottom->LineCountText()) count->text = std::to_string(RewardLinesNumber);
    if (LineController) LineController->ShowAllLines();
    CheckRewardLine();
    PlayerPrefs::SetInt(RewardLineKey(), RewardLinesNumber);
}

void MachineController::CheckRewardLine() {
    auto buttons = _cardsMultipleSetting.CheckRewardLine(RewardLinesNumber);
    // Without an answer from the paytable the line buttons keep their present state.
    if (buttons && UIBottom) UIBottom->SetLineButtonMaxMin(buttons->AddButton, buttons->SubButton);
}

// ---------------------------------------------------------------------------------------------------
// Reels

void MachineController::InitAllCards() {
    GameObject* root = gameObject;
    if (AnimEnd* end = AnimEnd::instance ? AnimEnd::instance : FindInScene<AnimEnd>();
        end && !end->Stacks.empty() && end->Stacks.front() && end->Stacks.front()->parent())
        root = end->Stacks.front()->parent();
    Stacks.clear();
    AllCardsList.clear();
    for (const char* name : {"Stack1", "Stack2", "Stack3", "Stack4", "Stack5", "Stack6"}) {
        GameObject* g = root->FindDeep(name);
        if (!g && root != gameObject) g = gameObject->FindDeep(name);
        StackScript* stack = g ? g->GetComponent<StackScript>() : nullptr;
        if (!stack) continue;
        stack->SetUp();
        Stacks.push_back(stack);
        AllCardsList.push_back(stack->CardsList);
    }
    columnCount = static_cast<int>(Stacks.size());
}

// Loads one strip per column for the current mode. It fails when a strip has fewer than 3 entries,
// too few for the three visible rows, or when there are fewer strips than columns. Surplus strips
// are left out.
bool MachineController::InitStacks() {
    SlotsList_Original.clear();
    if (!_cardsTypeSetting || !_cardsTypeSetting->GetData()) return false;
    for (size_t c = 0; c < Stacks.size() && c < _cardsTypeSetting->listStackTypes.size(); ++c)
        SlotsList_Original.push_back(_cardsTypeSetting->listStackTypes[c]);
    for (const ReelStrip& strip : SlotsList_Original)
        if (strip.size() < 3) return false;
    return !SlotsList_Original.empty() && SlotsList_Original.size() == Stacks.size();
}

// Fills the reels with a random window so the machine shows cards before its first spin. No bet or
// record is involved, and SlotsList_Result stays untouched.
void MachineController::RandmnStack() {
    ResultGrid grid = GetRandomResult(Random::Source());
    for (size_t c = 0; c < AllCardsList.size() && c < grid.size(); ++c) {
        auto& cards = AllCardsList[c];
        if (cards.empty()) continue;
        cards[0]->SetRealCardImage();
        for (int r = 0; r < 3 && r + 1 < static_cast<int>(cards.size()); ++r) {
            cards[r + 1]->TypeOfCard = grid[c][r];
            cards[r + 1]->SetRealCardImage();
        }
        if (cards.size() > 2) cards[2]->Old18200B7Align();
    }
}

// Collects the highlight frames and hides them until AnimaStop needs one. Columns without a frame
// add no entry, so positions here are not column numbers: AnimaStop subtracts 2, which gives the
// column with ColIndex 2 the first frame.
void MachineController::GatherAnticipationFrames() {
    StackImage.clear();
    std::vector<StackScript*> columns = Stacks;
    if (AnimEnd* end = AnimEnd::instance)
        for (GameObject* g : end->Stacks)
            if (StackScript* s = g ? g->GetComponent<StackScript>() : nullptr;
                s && std::find(columns.begin(), columns.end(), s) == columns.end())
                columns.push_back(s);
    SpritePtr frame = Resources::LoadSprite("Art/JustMissing");
    for (StackScript* stack : columns) {
        if (!stack->StackImage) continue;
        Image* image = stack->StackImage;
        if (frame) image->SetSprite(frame);
        image->gameObject->SetParent(gameObject, true);
        image->gameObject->SetActive(false);
        StackImage.push_back(image);
    }
}

bool MachineController::HasRowByRow() const { return gameObject->GetComponent<SpinAnimRowByRow>() != nullptr; }

// Sets all columns turning and schedules the first stop. CanAnima stays true until AnimaStop
// clears it for one column after another.
void MachineController::SpinAnima() {
    if (AnimEnd::instance && AnimEnd::instance->NeedOpenView) AnimEnd::instance->StackAnimBegin();
    for (StackScript* stack : Stacks) {
        stack->CanAnima = true;
        stack->StackCardsAnima();
    }
    Invoke("McStopAnima", kFirstStopDelay * SpinTimeFactor(), [this] { McStopAnima(); });
}

void MachineController::McStopAnima() { StopAnima(kColumnStopGap * SpinTimeFactor()); }

void MachineController::StopAnima(float stackStopTime) {
    // The timer and an early stop can both arrive here. The first moves the state to OnStop, so
    // the second finds another state and no second AnimaStop is started.
    if (_spinStates != SpinStates::OnSpin) return;
    NextState();
    StartCoroutine(AnimaStop(stackStopTime), "AnimaStop");
}

// Marks the columns to hold back because the ones before them already show enough special cards:
// one BonusB, or two of another special type. With such a type in columns 0 and 1, columns 2, 3
// and 4 are all marked, as the counts never go down. Columns 0 and 1 are never marked.
std::vector<bool> MachineController::AnticipationColumns(const ResultGrid& grid) {
    std::vector<bool> out(grid.size(), false);
    std::array<int, kCardTypeCount> seen{};
    for (size_t c = 0; c < grid.size(); ++c) {
        if (c >= 2) {
            for (int t = 0; t < kCardTypeCount; ++t) {
                const CardType type = CardTypeFromIndex(t);
                if (!CardsTypeSetting::IsSpecialType(type)) continue;
                if (seen[t] >= (type == CardType::BonusB ? 1 : 2)) out[c] = true;
            }
        }
        // Counted after the check, so a column is judged by the cards to its left and not by its
        // own.
        for (CardType x : grid[c])
            if (CardsTypeSetting::IsSpecialType(x)) ++seen[CardTypeIndex(x)];
    }
    return out;
}

// Releases the columns from left to right, with an extra wait and a frame for each one held back.
// A stop time of 0 means a short common wait and then no gaps, though held-back columns still take
// their longer turn.
Routine MachineController::AnimaStop(float stackStopTime) {
    const std::vector<bool> anticipation = AnticipationColumns(SlotsList_Result);
    auto frameOf = [this](int index) -> Image* {
        return index >= 0 && index < static_cast<int>(StackImage.size()) ? StackImage[index] : nullptr;
    };
    if (stackStopTime == 0) co_await WaitSeconds(0.2f);
    for (size_t i = 0; i < Stacks.size(); ++i) {
        StackScript* stack = Stacks[i];
        const int col = stack->ColIndex;
        // As the next column gets its turn, the frame of the one before it goes out. The last
        // column has no successor, so its frame is hidden at the end of the loop body.
        if (col >= 3)
            if (Image* previous = frameOf(col - 3)) previous->gameObject->SetActive(false);
        if (i < anticipation.size() && anticipation[i]) {
            if (Image* frame = frameOf(col - 2)) {
                ImageDOFade(frame);
                frame->gameObject->SetActive(true);
            }
            PlaySound("Sound/Clip/Loop");
            co_await WaitSeconds(kAnticipationHold * SpinTimeFactor());
        }
        stack->CanAnima = false;
        if (stackStopTime != 0) co_await WaitSeconds(stackStopTime);
        if (i + 1 == SlotsList_Result.size())
            if (Image* frame = frameOf(col - 2)) frame->gameObject->SetActive(false);
    }
    co_await WaitFrames(1);
    if (HasStickyWilds(NowUseGameMode)) MarkStickyWilds();
}

void MachineController::MarkStickyWilds() {
    New1VamoViscousWild* sticky = New1VamoViscousWild::instance;
    ERR_FAIL_NULL(sticky);
    sticky->MarkWilds(SlotsList_Result);
}

// Counts one finished card per call. With five columns of four cards the twentieth call ends the
// spin; the counter then returns to 0 for the next one.
void MachineController::CompleteStack() {
    _completeNumber += 1;
    if (_completeNumber >= totalCardsCount) AllCardStop();
}

void MachineController::AllCardStop() {
    // The short wait leaves the stopped reels in view before NextState goes on to pay and show the
    // win.
    Invoke("DelayNextState", kSettleToPay * SpinTimeFactor(), [this] { DelayNextState(); });
    _completeNumber = 0;
}

void MachineController::DelayNextState() { NextState(); }

void MachineController::OnStackStart(StackScript* stack) {
    if (stack && !stack->CardsList.empty() && stack->CardsList[0]->CardImage)
        stack->CardsList[0]->CardImage->color = Color::white();
}

// Card 0 is not part of the result, so it is made fully transparent once the column stands still;
// OnStackStart makes it visible again for the movement.
void MachineController::OnStackStop(StackScript* stack) {
    if (stack && !stack->CardsList.empty() && stack->CardsList[0]->CardImage)
        stack->CardsList[0]->CardImage->color = Color(1, 1, 1, 0);
}

// Alternates between two fades from call to call. The direction flag belongs to the machine and
// not to the image, so consecutive frames get opposite fades.
void MachineController::ImageDOFade(Image* image) {
    if (!image) return;
    if (isDOFade) {
        DOFade(image, 0.5f, 1.0f);
        isDOFade = false;
    } else {
        DOFade(image, 1.0f, 0.5f);
        isDOFade = true;
    }
}
