#include "hud/KeyboardControls.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/StateReport.h"
#include "engine/Time.h"
#include "hud/OpenPanels.h"
#include "hud/SpinButtonScript.h"
#include "hud/TipPanel.h"
#include "hud/UIPayTable.h"
#include "hud/UITopController.h"
#include "machine/MachineController.h"
#include "profile/DataManager.h"
#include "reels/WinAnimController.h"
#include "services/TestAdvert.h"

KeyboardControls* KeyboardControls::instance = nullptr;

namespace {
bool IsSpinKey(KeyCode key) { return key == KeyCode::Space || key == KeyCode::Return; }

// The advert answers its own Escape, and no key reaches the game behind it.
bool AdvertShown() { return TestAdvert::instance && TestAdvert::instance->IsShown(); }

MachineController* Machine() {
    MachineController* mc = MachineController::curMachine;
    return mc && mc->IsAlive() && mc->isReady ? mc : nullptr;
}

// A spin now would be refused for want of coins (and the store opened instead): the key never leads to
// buying. A balance that cannot pay the bet but pays a lower one spins at that bet, as a tap does.
bool SpinUnaffordable(const MachineController& mc) {
    const DataManager* data = DataManager::Instance();
    if (!data || mc.FreeSpinTime > 0 || data->dailyFreespinCount > 0) return false;
    return data->TotalCoins() < mc.BetCoinsNow && mc.AffordableBetIndex() < 0;
}

// The machine rests between spins with no spin about to come.
bool AtRest(const MachineController& mc) {
    return mc.StateOfSpin() == SpinStates::Idle && !mc.IsAutoSpin && mc.FreeSpinTime <= 0 &&
           !mc.IsInvoking("OneSpin") && !mc.IsRunning("DoOneSpin");
}

GameObject* PayTablePanel() {
    UIPayTable* table = UIPayTable::instance;
    return table && table->IsAlive() ? table->gameObject : nullptr;
}

// The menu is only a way to other screens: the pay table may open over it.
bool OnlyTheMenuOpen(const std::vector<GameObject*>& open) {
    const UITopController* top = UITopController::instance;
    return open.size() == 1 && top && top->GameUI == open.front();
}
}  // namespace

std::string_view KeyActionName(KeyboardControls::Action action) {
    using A = KeyboardControls::Action;
    switch (action) {
        case A::None: return "None";
        case A::Spin: return "Spin";
        case A::StopEarly: return "StopEarly";
        case A::StopAuto: return "StopAuto";
        case A::SkipCelebration: return "SkipCelebration";
        case A::Collect: return "Collect";
        case A::ClosePanel: return "ClosePanel";
        case A::Leave: return "Leave";
        case A::OpenPayTable: return "OpenPayTable";
        case A::ClosePayTable: return "ClosePayTable";
    }
    return "?";
}

const std::vector<std::string>& KeyboardControls::CollectButtonNames() {
    // The win summary's OK takes the total, as the collect buttons do.
    static const std::vector<std::string> names = {
        "btnCollect", "btnWinCollect",  "btnMapCollect", "btnChestCollect", "btnLuckyCollect", "btnWheelCollect",
        "OK",         "btnGetFirstCoin"};
    return names;
}

const std::vector<std::string>& KeyboardControls::DismissButtonNames() {
    // Close first; then the answers that keep things as they are (stay, not now, no): never one that
    // leaves, buys or chooses.
    static const std::vector<std::string> names = {
        "btnClose",           "btnCloseDailyBonus", "btnClosePiggy",      "btnWheelClose",   "btnCommonClose",
        "btnAutoClose",       "btnExtraCancel",     "btnMapCancel",       "btnRateNoThanks", "btnRateDecline",
        "btnPurchaseDecline", "btnCloseShop",       "btnCloseDiamondShop"};
    return names;
}

void KeyboardControls::OnEnable() {
    // The lobby and the machines each have theirs: the one shown answers and reports.
    instance = this;
    StateReport::Add("keyboard", this, [this] {
        return nlohmann::json{{"spins", spins},   {"stops", stops},         {"autoStops", autoStops},
                              {"skips", skips},   {"collects", collects},   {"closes", closes},
                              {"leaves", leaves}, {"payTables", payTables}, {"ignored", ignored}};
    });
}

void KeyboardControls::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool KeyboardControls::Debounced() const { return Time::unscaledTimeAsDouble - lastSpinKey_ < kDebounceSeconds; }

KeyboardControls::Action KeyboardControls::ActionFor(KeyCode key) const {
    if (InputField::AnyFocused() || AdvertShown()) return Action::None;
    const std::vector<GameObject*> open = OpenPanels::All();
    GameObject* top = open.empty() ? nullptr : open.back();
    MachineController* mc = Machine();

    if (IsSpinKey(key)) {
        if (Debounced()) return Action::None;
        if (top) return OpenPanels::FindButton(top, CollectButtonNames()) ? Action::Collect : Action::None;
        if (mc && mc->IsAutoSpin) return Action::StopAuto;
        if (WinAnimController* show = WinAnimController::instance; show && show->IsCelebrating())
            return Action::SkipCelebration;
        if (!mc) return Action::None;
        if (mc->CanStopEarly()) return Action::StopEarly;
        if (AtRest(*mc) && !SpinUnaffordable(*mc)) return Action::Spin;
        return Action::None;
    }
    if (key == KeyCode::Escape) {
        if (top) return OpenPanels::FindButton(top, DismissButtonNames()) ? Action::ClosePanel : Action::None;
        return mc && AtRest(*mc) && TipPanel::instance ? Action::Leave : Action::None;
    }
    if (key == KeyCode::I) {
        GameObject* table = PayTablePanel();
        if (!table || !mc || (GameInFront && GameInFront())) return Action::None;
        if (top == table) return Action::ClosePayTable;
        if (open.empty() || OnlyTheMenuOpen(open)) return Action::OpenPayTable;
    }
    return Action::None;
}

KeyboardControls::Action KeyboardControls::Press(KeyCode key) {
    const Action action = ActionFor(key);
    if (IsSpinKey(key) && action != Action::None) lastSpinKey_ = Time::unscaledTimeAsDouble;
    GameObject* top = OpenPanels::Topmost();
    MachineController* mc = Machine();
    switch (action) {
        case Action::None: ++ignored; break;
        case Action::Spin:
        case Action::StopEarly:
            // What the spin button's release does: a spin at rest, an early stop while the reels run.
            mc->MachineSpin();
            ++(action == Action::Spin ? spins : stops);
            break;
        case Action::StopAuto:
            // What a press and release of the spin button do while auto spin runs.
            if (SpinButtonScript* button = SpinButtonScript::instance) button->IsHold = false;
            mc->StopAutoSpin(AutoStop::Player);
            if (mc->CanStopEarly()) mc->MachineSpin();
            ++autoStops;
            break;
        case Action::SkipCelebration:
            WinAnimController::instance->Skip();
            ++skips;
            break;
        case Action::Collect:
            OpenPanels::FindButton(top, CollectButtonNames())->Click();
            ++collects;
            break;
        case Action::ClosePanel:
            OpenPanels::FindButton(top, DismissButtonNames())->Click();
            ++closes;
            break;
        case Action::Leave:
            // Asks first; its LEAVE leaves, STAY (or Escape again) stays.
            TipPanel::instance->ShowExitSliderTipPanel(true);
            ++leaves;
            break;
        case Action::OpenPayTable:
        case Action::ClosePayTable:
            UIPayTable::instance->ShowPanel(action == Action::OpenPayTable);
            ++payTables;
            break;
    }
    return action;
}

void KeyboardControls::Update() {
    for (KeyCode key : {KeyCode::Space, KeyCode::Return, KeyCode::Escape, KeyCode::I})
        if (Input::GetKeyDown(key)) Press(key);
}
