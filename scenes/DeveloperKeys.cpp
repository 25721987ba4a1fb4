/*
 * Turns key presses in a developer's run into actions on whatever machine, panel or manager is
 * live at that moment. A poll in every frame reads the keys and either acts on the spot or calls a
 * public action, which looks up its target through a static pointer or accessor and tests it for
 * null before use. The component keeps no state beyond its own instance pointer. The effects land
 * in shared objects, such as the game speed, the coin balance, the lobby entries and the machine's
 * state.
 */
#include "scenes/DeveloperKeys.h"

#include "lobby/AssetBundleManager.h"
#include "lobby/LevelManager.h"
#include "lobby/MissionScript.h"
#include "services/ErrorDisplay.h"

#include <fmt/format.h>

#include "bonus/SpecialRewardController.h"
#include "machine/Hax.h"
#include "machine/MachineController.h"
#include "machine/TestTool.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "profile/DataManager.h"
#include "hud/SpinButtonScript.h"
#include "hud/SpinSlider.h"
#include "hud/UIBottomController.h"
#include "reels/BonusGameWinNum.h"
#include "reels/LinesController.h"
#include "profile/PiggyBankCap.h"
#include "hud/TipPanel.h"
#include "bonus/ExtraBonus.h"
#include "offers/CoinsProgressController.h"
#include "offers/PopupsControl.h"
#include "offers/UIDailyBonusPanel.h"
#include "offers/UIDiamondPanel.h"
#include "store/RateApp.h"

DeveloperKeys* DeveloperKeys::instance = nullptr;

namespace {
// The machines whose content packages F1 .. F12 load, in key order.
constexpr const char* kPackageMachines[12] = {
    "New1VamoTheElfOfTheRose",   "New1VamoTrodOnTheLoaf",     "New2FishmanTheNightingale", "New2FishmanTheTinSoldier",
    "New3atkTheLittleMatchGirl", "New3atkTheLittleMermaid",   "New3atkTheSnowMan",         "New4HexbreaTheSnowQueen",
    "New4HexbreaThumbelina",     "Old18200B7PeaPrincess",     "Old18200B7TheUglyDuckling", "Old18200B7TinderBox",
};

// Null counts as not shown, and so does a panel that is active itself but lies under a hidden
// parent.
bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }
}  // namespace

void DeveloperKeys::Awake() { instance = this; }

// The pointer is cleared only by the object it names, so destroying an older copy cannot wipe out
// a newer one that has already registered in Awake.
void DeveloperKeys::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The machine is looked up afresh in each frame, because it changes with the scene and is null
// when no machine is open. The keys are tested independently, so several pressed in the same frame
// all act, in the order written here.
void DeveloperKeys::Update() {
    if (!Application::developerMode || InputField::AnyFocused()) return;
    MachineController* mc = MachineController::curMachine;
    if (Input::GetKeyDown(KeyCode::T)) TestPayback(kLongTest);
    if (Input::GetKeyDown(KeyCode::Y)) TestPayback(kShortTest);
    // The counters come last, so their text is written after the panel has been switched. They go
    // to the log even when this press has just hidden the panel.
    if (Input::GetKeyDown(KeyCode::Q)) {
        UnlockEveryEntry();
        ToggleDeveloperPanels();
        ShowCounters();
    }
    if (Input::GetKeyDown(KeyCode::D) && mc) mc->MachineSpin();
    if (Input::GetKeyDown(KeyCode::A) && mc && mc->LineController) mc->LineController->ShowAllLines();
    if (Input::GetKeyDown(KeyCode::E)) LogWinCards();
    // The speed is global and stays as set until something changes it again, so after W or X it
    // takes S to get back to normal.
    if (Input::GetKeyDown(KeyCode::W)) Time::timeScale = kFast;
    if (Input::GetKeyDown(KeyCode::S)) Time::timeScale = kNormal;
    if (Input::GetKeyDown(KeyCode::X)) Time::timeScale = kSlow;
    if (Input::GetKeyDown(KeyCode::Z)) AddDeveloperCoins();
    if (Input::GetKeyDown(KeyCode::P)) FillPiggyAndMap();
    if (Input::GetKeyDown(KeyCode::F)) {
        if (ErrorDisplay::instance) ErrorDisplay::instance->Toggle();
    }
    if (Input::GetKeyDown(KeyCode::C)) CloseAllPanels();
    // Counts on the key codes F1 to F12 being consecutive: k = 0 tests F1 and k = 11 tests F12,
    // and k is also the index into kPackageMachines.
    for (int k = 0; k < 12; ++k)
        if (Input::GetKeyDown(KeyCode(int(KeyCode::F1) + k))) LoadContentPackage(k);
}

void DeveloperKeys::TestPayback(int spins) {
    MachineController* mc = MachineController::curMachine;
    if (!mc) {
        Debug::Log("TestPayback: open a machine first");
        return;
    }
    mc->TestPayback(spins);
}

// The override panel's own active flag decides for both objects, so they end up in the same state
// even if only one was open before. Without an override panel, show is true and the overlay is
// simply shown.
void DeveloperKeys::ToggleDeveloperPanels() {
    Hax* hax = Hax::instance;
    const bool show = !(hax && hax->gameObject->activeSelf());
    if (hax) hax->gameObject->SetActive(show);
    if (TestTool* tool = TestTool::instance) tool->gameObject->SetActive(show);
}

void DeveloperKeys::ShowCounters() {
    MachineController* mc = MachineController::curMachine;
    const std::string counters = mc ? mc->PaybackCounters() : "no machine open";
    Debug::Log(counters);
    if (Hax::instance) Hax::instance->ShowPayBack(counters);
}

// Builds one line from the last results: the symbols of a win are joined by commas and the wins by
// two spaces, so wins of three and two symbols read "a,a,a  b,b".
void DeveloperKeys::LogWinCards() {
    MachineController* mc = MachineController::curMachine;
    if (!mc) return;
    std::string line;
    for (const SpinWinLine& win : mc->WinResultList) {
        if (!line.empty()) line += "  ";
        std::string cards;
        for (const CardPosition& p : win.listWinCard) {
            // A position outside the result grid is skipped rather than used as an index. With
            // five columns, column 5 is dropped, and so is row 3, since only rows 0 to 2 are read.
            if (p.column < 0 || p.column >= int(mc->SlotsList_Result.size()) || p.row < 0 || p.row > 2) continue;
            if (!cards.empty()) cards += ",";
            cards += CardTypeName(mc->SlotsList_Result[size_t(p.column)][size_t(p.row)]);
        }
        line += cards;
    }
    Debug::Log(line.empty() ? "The last spin has no winning symbols" : "Winning symbols: " + line);
}

// The coins go through Credit under their own flow kind, Developer, which keeps them
// distinguishable from coins credited under another kind.
void DeveloperKeys::AddDeveloperCoins() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    data->Credit(kDeveloperCoins, CoinFlow::Developer);
}

void DeveloperKeys::FillPiggyAndMap() {
    // The floor at zero matters for a small cap: a cap of 5000 gives 4900, while a cap of 50 gives
    // 0 instead of -50. Only the coins need the data manager; the tip flag and the map count below
    // are set without it too.
    if (DataManager* data = DataManager::Instance())
        data->SetPiggyBankCoins(std::max<int64_t>(0, PiggyBankCap::maxCoins - 100));
    CoinsProgressController::isFullTip = false;
    ExtraBonus::SetMapCount(9);
}

// Works through the panels one kind after another and tests that each is open before calling its
// handler, because the handlers do more than hide: some collect a prize, start free spins or move
// the machine on. Several panels can be closed by one press.
void DeveloperKeys::CloseAllPanels() {
    if (UIBottomController* bottom = UIBottomController::instance; bottom && Shown(bottom->ExtraLVUPPlane))
        bottom->CloseExtraLevelPlay();
    if (TipPanel* tips = TipPanel::instance) {
        // Each message panel leaves the way its own button would leave it.
        if (Shown(tips->funTipPanel)) tips->OnBtnFunOK();
        if (Shown(tips->objDailyFreespinPanel)) tips->OnBtnStartDailyFreespin();
        // These four share one closing call, which takes the panel to close; the three after them
        // each have their own show-or-hide method.
        for (GameObject* panel : {tips->tipPanel, tips->winPanel, tips->rewardPanel, tips->adPanel})
            if (Shown(panel)) tips->ClosePanel(panel);
        if (Shown(tips->objPiggyFullTipPanel)) tips->ShowPiggyFullTipPanel(false);
        if (Shown(tips->objPiggyRewardPanel)) tips->ShowPiggyRewardPanel(false);
        if (Shown(tips->objExitSliderTipPanel)) tips->ShowExitSliderTipPanel(false);
    }
    if (BonusGameWinNum* summary = BonusGameWinNum::instance; summary && summary->IsOpen())
        summary->CloseBonusGameWinNum();
    // The prize is collected before auto spin is switched on, so the spins resume with the reward
    // already handled.
    if (SpinSlider* slider = SpinSlider::instance; slider && Shown(slider->objRewardPanel)) {
        slider->OnBtnCollect();
        if (SpinButtonScript::instance) SpinButtonScript::instance->SetAutoSpin(true);
    }
    // An open bonus game is put away and the machine goes on as if it had ended.
    if (SpecialRewardController* dispatch = SpecialRewardController::instance) {
        // Only the first open bonus panel is handled. The break keeps NextState to one call per
        // press; a second call would push the machine one state too far.
        for (GameObject* panel : {dispatch->BonusFather, dispatch->BonusBFather}) {
            if (!Shown(panel)) continue;
            panel->SetActive(false);
            // The step goes back to 0 before NextState, so the machine moves on with the
            // dispatcher already reset.
            dispatch->Step = 0;
            if (MachineController* mc = MachineController::curMachine) mc->NextState();
            if (SpinButtonScript::instance) SpinButtonScript::instance->SetAutoSpin(true);
            break;
        }
    }
    if (RateApp* rate = RateApp::instance; rate && rate->IsOpen()) {
        rate->CloseLocalRateForm();
        rate->CloseGooglePlayRateForm();
        rate->gameObject->SetActive(false);
    }
    // The diamond chest goes on (a prize already drawn is collected, so nothing is lost).
    if (UIDiamondPanel* chest = UIDiamondPanel::instance; chest && chest->AutoPlayChoiceCount() > 0)
        chest->IsOpened() ? chest->OnBtnCollect() : chest->OnBtnGoOn();
    // An offer popup closes as its close button would close it.
    if (PopupsControl* popups = PopupsControl::instance; popups && popups->OpenPopup())
        for (int k = 0; k < kSaleTimeCount; ++k)
            if (popups->SalePopups[size_t(k)] == popups->OpenPopup()) popups->OnClose(SaleTime(k));
    if (UIDailyBonusPanel* daily = UIDailyBonusPanel::instance; daily && Shown(daily->objPanel)) daily->ClosePanel();
    // The treasure map's first tip starts the map, as its button would.
    if (ExtraBonus* map = ExtraBonus::instance; map && Shown(map->firstMapTipPanel)) map->OnBtnStartCollectMap();
}

// The index is the key's number less one, so F3 arrives as 2. The range is tested here as well
// because the method can be called without a key. A name that matches no machine gives an empty
// optional and ends the call quietly.
void DeveloperKeys::LoadContentPackage(int index) {
    if (index < 0 || index >= 12) return;
    const std::optional<MissionLevel> machine = MissionLevelFromName(kPackageMachines[index]);
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    if (!machine || !bundles) return;
    // The third key downloads its package from the content server; the others open theirs from the device.
    const bool fromServer = index == 2;
    // Only the download needs a server address, so the other keys work without one.
    if (fromServer && AssetBundleManager::serverBaseUrl.empty()) {
        Debug::Log("Developer key F3: no content server is set (--content-server URL)");
        return;
    }
    bundles->LoadSceneAssets(nullptr, *machine, fromServer);
}

// Changes only the entries of the lobby page now loaded, and saves nothing itself. An entry may
// have no lock picture, hence the test before hiding it.
void DeveloperKeys::UnlockEveryEntry() {
    if (!LevelManager::instance) return;
    for (MissionScript* entry : LevelManager::instance->levels) {
        entry->CanPlay = true;
        if (entry->Lock) entry->Lock->SetActive(false);
    }
    Debug::Log("Developer key Q: every machine of this lobby page is open");
}
