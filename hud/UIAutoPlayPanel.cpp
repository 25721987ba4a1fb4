/*
 * Lets the player set up a counted auto run and start it. Each choice changes the panel's own copy
 * of the settings, and Keep then saves that copy, hands it to the machine if one is ready, and
 * redraws. Opening the panel reads the settings back from the machine, or from the saved ones when
 * no machine is ready. StartRun hands them over once more before it asks the machine for the run,
 * and closes the panel only if the run begins.
 */
#include "hud/UIAutoPlayPanel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "hud/SpinButtonScript.h"
#include "hud/TipPanel.h"
#include "hud/UITopController.h"
#include "machine/MachineController.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"

UIAutoPlayPanel* UIAutoPlayPanel::instance = nullptr;

namespace {
const Color kChosenWords = Color::Hex(0xfff6d8);
const Color kPlainWords = Color::Hex(0xc9b8f0);

// A machine that is gone or not ready yet counts as none, so callers have only null to check.
MachineController* Machine() {
    MachineController* mc = MachineController::curMachine;
    return mc && mc->IsAlive() && mc->isReady ? mc : nullptr;
}

void Play(const char* clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes(clip);
}

// The size in whole units is part of the path: a 120 by 64 object with colour f0a020 gives
// "Art/Plate/120x64/f0a020". Resizing a button in the layout therefore asks for a different
// picture.
std::string PlatePath(const GameObject* g, const char* colour) {
    return "Art/Plate/" + std::to_string(int(g->size.x)) + "x" + std::to_string(int(g->size.y)) + "/" + colour;
}
}  // namespace

void UIAutoPlayPanel::References(ReferenceVisitor& v) {
    REFERENCES(v, panel, btnOpen, btnClose, btnStart, btnStopBonus, btnTurbo, imgStopBonus, imgTurbo, txtStopBonus,
               txtTurbo, txtBet, spinButtons, winButtons, lossButtons, spinTexts, winTexts, lossTexts, winAmounts,
               lossAmounts);
}

void UIAutoPlayPanel::Awake() {
    instance = this;
    BindClick(btnOpen, this, [this] { ShowPanel(true); });
    BindClick(btnClose, this, [this] { ShowPanel(false); });
    BindClick(btnStart, this, [this] { StartRun(); });
    BindClick(btnStopBonus, this, [this] { SwitchStopOnBonus(); });
    BindClick(btnTurbo, this, [this] { SwitchTurbo(); });
    // Pairs each button with the choice at the same index, stopping at the shorter list. The
    // handler holds its own copy of the value, because it runs long after the loop has ended.
    const auto bindRow = [this](std::vector<Button*>& buttons, const auto& choices, void (UIAutoPlayPanel::*choose)(int32_t)) {
        for (size_t i = 0; i < buttons.size() && i < choices.size(); ++i) {
            const int32_t value = choices[i];
            BindClick(buttons[i], this, [this, choose, value] { (this->*choose)(value); });
        }
    };
    bindRow(spinButtons, AutoPlaySettings::kSpinChoices, &UIAutoPlayPanel::ChooseSpins);
    bindRow(winButtons, AutoPlaySettings::kWinChoices, &UIAutoPlayPanel::ChooseWin);
    bindRow(lossButtons, AutoPlaySettings::kLossChoices, &UIAutoPlayPanel::ChooseLoss);
}

void UIAutoPlayPanel::Start() { Refresh(); }

void UIAutoPlayPanel::OnDestroy() {
    // A newer panel may have taken the place in its Awake, and it must stay registered.
    if (instance == this) instance = nullptr;
}

// A panel under a hidden parent counts as closed too, even if it is switched on itself.
bool UIAutoPlayPanel::IsOpen() const { return panel && panel->activeInHierarchy(); }

void UIAutoPlayPanel::ShowPanel(bool open) {
    // Asking for the state it is already in does nothing, so opening an open panel neither reloads
    // the settings nor makes a used START live again.
    if (!panel || open == IsOpen()) return;
    if (open) {
        // The panel shows what the machine plays with now (the same settings, the amounts at its bet).
        const MachineController* mc = Machine();
        settings = mc ? mc->autoPlaySettings : AutoPlaySettings::Load();
        if (UITopController* top = UITopController::instance) top->CloseMenu();
        if (btnStart) btnStart->interactable = true;
        Refresh();
        TipPanel::ScaleOpen(panel, true);
        return;
    }
    Play("Sound/Clip/Sound/pa");
    TipPanel::ScaleClose(panel);
}

// Runs after the field has changed, since saving, handing over and redrawing all read settings.
void UIAutoPlayPanel::Keep() {
    settings.Save();
    if (MachineController* mc = Machine()) mc->autoPlaySettings = settings;
    Play("Sound/Clip/SmallButton");
    Refresh();
}

void UIAutoPlayPanel::ChooseSpins(int32_t spins) {
    settings.spins = spins;
    Keep();
}

void UIAutoPlayPanel::ChooseWin(int32_t multiple) {
    settings.winMultiple = multiple;
    Keep();
}

void UIAutoPlayPanel::ChooseLoss(int32_t multiple) {
    settings.lossMultiple = multiple;
    Keep();
}

void UIAutoPlayPanel::SwitchStopOnBonus() {
    settings.stopOnBonus = !settings.stopOnBonus;
    Keep();
}

void UIAutoPlayPanel::SwitchTurbo() {
    settings.turbo = !settings.turbo;
    Keep();
}

bool UIAutoPlayPanel::StartRun() {
    // One run a tap: the button goes dead from the tap that starts it until the panel opens again.
    if (btnStart && !btnStart->interactable) return false;
    MachineController* mc = Machine();
    if (!mc) return false;
    // Every choice is saved as it is made; the machine has it too unless it was not ready yet then.
    mc->autoPlaySettings = settings;
    // On a refusal the panel stays open and START stays live, so the player can try again.
    if (!mc->StartAutoRun()) {
        // The only refusal a player meets: daily free spins waiting to be taken.
        if (TipPanel* tips = TipPanel::instance) tips->ShowMiniTipPanelWithString("Play your free spins first");
        Debug::Log("UIAutoPlayPanel: the machine cannot start an auto run now");
        return false;
    }
    if (btnStart) btnStart->interactable = false;
    // The run takes over from the hold's auto spin: the next press ends the run, not the hold.
    if (SpinButtonScript* button = SpinButtonScript::instance) button->IsHold = false;
    Play("Sound/Clip/btnSpin");
    ShowPanel(false);
    return true;
}

// The chosen look is a different picture, not a tint, and the words change colour with it. Without
// a button the words are left as they are.
void UIAutoPlayPanel::ShowChoice(Button* button, Text* words, bool chosen) {
    if (!button) return;
    if (Image* plate = button->gameObject->GetComponent<Image>())
        plate->SetSprite(PlatePath(button->gameObject, chosen ? kChosenColour : kPlainColour));
    if (words) words->color = chosen ? kChosenWords : kPlainWords;
}

void UIAutoPlayPanel::ShowSwitch(Image* plate, Text* words, bool on) {
    if (plate) plate->SetSprite(PlatePath(plate->gameObject, on ? "2fb344" : "6b5a8a"));
    if (words) words->text = on ? "ON" : "OFF";
}

// Draws from settings and the current bet alone and changes neither, so it can be called at any
// time. With no machine ready the bet counts as 0.
void UIAutoPlayPanel::Refresh() {
    const MachineController* mc = Machine();
    const int64_t bet = mc ? mc->BetCoinsNow : 0;
    if (txtBet) txtBet->text = "TOTAL BET  " + MyExtension::ToStringN0(bet);
    // An option is marked by comparing values, so a setting that matches none of the row's choices
    // leaves the whole row plain.
    const auto showRow = [](std::vector<Button*>& buttons, std::vector<Text*>& texts, const auto& choices, int32_t chosen) {
        for (size_t i = 0; i < buttons.size() && i < choices.size(); ++i)
            ShowChoice(buttons[i], i < texts.size() ? texts[i] : nullptr, choices[i] == chosen);
    };
    showRow(spinButtons, spinTexts, AutoPlaySettings::kSpinChoices, settings.spins);
    showRow(winButtons, winTexts, AutoPlaySettings::kWinChoices, settings.winMultiple);
    showRow(lossButtons, lossTexts, AutoPlaySettings::kLossChoices, settings.lossMultiple);
    // The limits in coins at the bet of now; the run fixes them at the bet it starts at.
    const auto showAmounts = [bet](std::vector<Text*>& amounts, const auto& choices) {
        // A multiple of 0 has no amount and gets an empty text. With a bet of 5000, a multiple of
        // 20 would show 100000 coins.
        for (size_t i = 0; i < amounts.size() && i < choices.size(); ++i)
            if (amounts[i]) amounts[i]->text = choices[i] > 0 ? MyExtension::ToStringN0(bet * choices[i]) : "";
    };
    showAmounts(winAmounts, AutoPlaySettings::kWinChoices);
    showAmounts(lossAmounts, AutoPlaySettings::kLossChoices);
    ShowSwitch(imgStopBonus, txtStopBonus, settings.stopOnBonus);
    ShowSwitch(imgTurbo, txtTurbo, settings.turbo);
}
