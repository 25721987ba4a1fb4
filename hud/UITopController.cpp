#include "hud/UITopController.h"

#include "core/MissionLevel.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "services/MissionsManager.h"
#include "profile/DataManager.h"
#include "services/MyExtension.h"
#include "hud/SpinSlider.h"
#include "hud/UIBottomController.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "hud/TipPanel.h"
#include "services/Tools.h"
#include "hud/StorePanel.h"

UITopController* UITopController::instance = nullptr;

namespace {
constexpr float kExpStepSeconds = 0.02f;
constexpr int kCounterSteps = 25;

bool Shown(const GameObject* g) { return g && g->activeSelf(); }
}  // namespace

void UITopController::References(ReferenceVisitor& v) {
    REFERENCES(v, LevelView, LevelProgress, TotalCoinsView, txtDiamond, CoinBox, PiggyUI, objBtnPiggyFull, ShopUI,
               LobbyUI, GameUI, UTMask, btnDiamond, btnAd, btnMenu, btnShop, btnPiggy, btnLobby, btnCloseMenu);
}

void UITopController::PlayEffect(const char* path) const { AudioManager::Instance()->PlayEffectFromRes(path); }

void UITopController::Awake() {
    instance = this;
    // The piggy-bank panel comes with the piggy bank; until then PiggyUI stays as the scene set it.
    BindClick(btnDiamond, this, [this] { ShowDiamondShop(true); });
    BindClick(btnAd, this, [] {
        if (TipPanel::instance) TipPanel::instance->ShowAdPanel(true);
    });
    BindClick(btnMenu, this, [this] { ShowMenu(); });
    BindClick(btnShop, this, [this] { ShowShop(); });
    BindClick(btnPiggy, this, [this] { ShowPiggy(); });
    BindClick(btnLobby, this, [this] { ReturnLobby(); });
    BindClick(btnCloseMenu, this, [this] { CloseMenu(); });
    if (btnAd) btnAd->gameObject->SetActive(HasRewardVideo && HasRewardVideo());
}

void UITopController::Start() {
    if (BGM) AudioManager::Instance()->PlayMusic(BGM, true);
    DataManager* data = DataManager::Instance();
    if (data) {
        data->Dele_PlayerLevelUp.Add(this, [this] { SetLevelView(); });
        data->Dele_UpdateTotalCoins.Add(this, [this](int64_t v) { SetTotalCoinsView(v); });
        data->Dele_UpdateDiamond.Add(this, [this](int64_t v) { UpdateDiamond(v); });
    }
    if (LevelProgress) LevelProgress->fillAmount = 0;
    SetExpView(0);
    SetLevelView();
    if (TotalCoinsView) TotalCoinsView->text = "0";
    if (data) {
        if (txtDiamond) txtDiamond->text = MyExtension::ToStringN0(data->Diamond());
        // The balance rolls up from 0 as the player enters.
        SetTotalCoinsView(data->TotalCoins());
        UpdateDiamond(data->Diamond());
    }
    // The full piggy bank's button opens the piggy bank once it exists; until then it does nothing.
    if (StorePanel::coinStore)
        if (Component* store = StorePanel::coinStore->AsComponent()) ShopUI = store->gameObject;
    if (UIBottomController* bottom = UIBottomController::instance; bottom && bottom->BigLVUPPanle)
        bottom->BigLVUPPanle->localPosition = Vector3::zero();
}

void UITopController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- experience bar -----------------------------------------------------------------------------

float UITopController::ExpFraction() {
    DataManager* data = DataManager::Instance();
    if (!data) return 0.0f;
    const int64_t need = data->ExpToLevelUp();
    if (need <= 0) return 1.0f;
    return static_cast<float>(data->PlayerExp()) / static_cast<float>(need);
}

void UITopController::SetExpView(int64_t /*BetCoinsNow*/) {
    // One run at a time: the new one starts from the fill the old one reached and sees any drop itself.
    if (ct) StopCoroutine(ct);
    ct = 0;
    if (!LevelProgress || !isActiveAndEnabled()) return;
    ct = StartCoroutine(ExpBarRun(ExpFraction()), "ExpBar");
}

Routine UITopController::ExpBarRun(float target) {
    for (;;) {
        if (!LevelProgress) co_return;
        float fill = LevelProgress->fillAmount;
        float to = target;
        // A fraction below the fill: a level was completed. Run to full first, then raise the level.
        const bool levelUp = to < fill;
        if (levelUp) to = 1.0f;
        if (to > fill) {
            const int steps = static_cast<int>((to - fill) * 100.0f);
            if (steps > 0) {
                const float step = (to - fill) / static_cast<float>(steps);
                // The steps keep their beat of 0.02 s on the game clock (a full bar takes 2 s) however the
                // frames fall: each waits for its own moment, not 0.02 s after the frame the last one ran.
                double next = Time::timeAsDouble;
                for (int i = 0; i < steps; ++i) {
                    fill += step;
                    LevelProgress->fillAmount = fill;
                    next += kExpStepSeconds;
                    co_await WaitSeconds(static_cast<float>(next - Time::timeAsDouble));
                    if (!LevelProgress) co_return;
                }
            }
            LevelProgress->fillAmount = to;
        }
        if (!levelUp) co_return;
        DataManager* data = DataManager::Instance();
        if (!data) co_return;
        data->PlayerLevelUp();
        LevelProgress->fillAmount = 0;
        // The rest of the experience, measured against the new level's need: measured against the old
        // one the bar would stand above the next fraction and raise a level nobody earned.
        target = ExpFraction();
    }
}

// ---- counters -----------------------------------------------------------------------------------

void UITopController::SetLevelView() {
    ERR_FAIL_NULL(LevelView);
    DataManager* data = DataManager::Instance();
    LevelView->text = "LEVEL " + std::to_string(data ? data->PlayerLevel() : 1);
}

void UITopController::SetTotalCoinsView(int64_t val) {
    ERR_FAIL_NULL(TotalCoinsView);
    if (Tools* tools = Tools::Instance())
        tools->ChangeValue(TotalCoinsView, val, kCounterSteps);
    else
        TotalCoinsView->text = MyExtension::ToStringN0(val);
}

void UITopController::UpdateDiamond(int64_t val) {
    ERR_FAIL_NULL(txtDiamond);
    if (AnimTool::instance)
        AnimTool::instance->ChangeValue(txtDiamond, val, kCounterSteps);
    else
        txtDiamond->text = MyExtension::ToStringN0(val);
}

void UITopController::OnRewardVideoLoaded() {
    if (btnAd) btnAd->gameObject->SetActive(true);
}

// ---- menu ---------------------------------------------------------------------------------------

void UITopController::ShowMenu() {
    if (Shown(GameUI) || Shown(LobbyUI)) {
        CloseMenu();
        return;
    }
    const auto scene = MissionLevelFromName(SceneManager::ActiveSceneName());
    const bool lobby = scene && IsLobbyLevel(*scene);
    GameObject* menu = lobby ? LobbyUI : GameUI;
    // No menu in this scene: no mask either, or the screen would stay blocked.
    if (!menu) return;
    if (UTMask) UTMask->SetActive(true);
    if (AnimTool::instance)
        AnimTool::instance->ScaleOpen(menu, 0, true);
    else
        menu->SetActive(true);
    PlayEffect("Sound/Clip/btnMenu");
}

void UITopController::CloseMenu() {
    GameObject* menu = GameUI ? GameUI : LobbyUI;
    if (!menu) return;
    const bool open = Shown(GameUI) || Shown(LobbyUI);
    if (AnimTool::instance)
        AnimTool::instance->ScaleClose(menu, 0);
    else
        menu->SetActive(false);
    if (open) {
        if (UTMask) UTMask->SetActive(false);
        PlayEffect("Sound/Clip/Sound/pa");
    }
}

// ---- stores and piggy bank ----------------------------------------------------------------------

void UITopController::ShowShop() {
    if (StorePanel::coinStore) StorePanel::coinStore->ShowPanel(true);
}

void UITopController::OpenShop() { ShowShop(); }

void UITopController::ShowDiamondShop(bool isTrue) {
    if (StorePanel::diamondStore) StorePanel::diamondStore->ShowPanel(isTrue);
}

void UITopController::ShowPiggy() {
    if (!PiggyUI) return;
    if (AnimTool::instance)
        AnimTool::instance->ScaleOpen(PiggyUI, 0, true);
    else
        PiggyUI->SetActive(true);
    if (UTMask) UTMask->SetActive(true);
}

void UITopController::ClosePiggy() {
    if (!PiggyUI) return;
    PlayEffect("Sound/Clip/Sound/pa");
    if (AnimTool::instance)
        AnimTool::instance->ScaleClose(PiggyUI, 0);
    else
        PiggyUI->SetActive(false);
    if (UTMask) UTMask->SetActive(false);
}

void UITopController::ShutDownPiggy() { ClosePiggy(); }

// ---- leaving ------------------------------------------------------------------------------------

void UITopController::ReturnLobby() {
    // Spins on the meter are lost with the machine: warn first.
    if (SpinSlider* meter = SpinSlider::instance; meter && meter->spinCount > 0 && TipPanel::instance) {
        TipPanel::instance->ShowExitSliderTipPanel(true);
        return;
    }
    if (MissionsManager* missions = MissionsManager::Instance())
        missions->LoadLevel(missions->LastLobbyScence);
    else
        SceneManager::LoadScene(std::string(MissionLevelName(MissionLevel::StartScene)));
    if (UnloadContent) UnloadContent();
    if (GameUI) GameUI->SetActive(false);
}

void UITopController::OnExit() {
    Debug::Log("UITopController -> OnExit");
    if (QuitApplication) QuitApplication();
}
