#include "bonus/GrabCoin.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "bonus/FlyCoin.h"
#include "bonus/SpecialRewardController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "machine/MachineController.h"
#include "profile/DataManager.h"
#include "reels/BonusGameWinNum.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"

GrabCoin* GrabCoin::instance = nullptr;

namespace {
constexpr const char* kGrabSound = "Sound/Clip/Sound/pa";
constexpr const char* kTickSound = "Sound/Clip/SmallButton";
constexpr const char* kGoSound = "Sound/Clip/btnFastBonus";
constexpr float kBurstSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kSummaryDelay = 2.0f;
constexpr int kPotCoins = 10;
constexpr float kPotCoinSpread = 1.5f;     // in the toolkit's world units
constexpr float kPotCoinsBelow = 5.0f;     // the pot's coins rise from this far below the middle (world units)

void PlayEffect(const char* path) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes(path);
}
}  // namespace

void GrabCoin::References(ReferenceVisitor& v) {
    BonusGameFrame::References(v);
    REFERENCES(v, listCoins, txtTimer, txtTotalGrabCoins, grabAnim, txtTip);
}

void GrabCoin::SetTimer(float value) {
    timer = value;
    if (txtTimer) txtTimer->text = fmt::format("{:.0f}", value);
}

void GrabCoin::SetTotalGrabCoins(int64_t value) {
    totalGrabCoins = value;
    if (txtTotalGrabCoins) txtTotalGrabCoins->text = MyExtension::ToStringN0(value);
}

void GrabCoin::Awake() {
    instance = this;
    if (listCoins.empty()) listCoins = gameObject->GetComponentsInChildren<FlyCoin>(true);
    BonusGameFrame::Awake();
}

void GrabCoin::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GrabCoin::Start() {
    for (FlyCoin* coin : listCoins)
        if (coin && coin->imgCoin && sprCoin) coin->imgCoin->SetSprite(sprCoin);
    // The game stands where the dispatcher's overlay has its origin. It was built hidden (it must not start a
    // play before the dispatcher shows it), so it does not hide itself here.
    gameObject->localPosition = Vector3::zero();
}

void GrabCoin::OnEnable() {
    BonusGameFrame::OnEnable();  // ResetGame, then the board shown
    StartGame();
}

void GrabCoin::ResetGame() {
    CancelInvoke();
    over_ = false;
    exiting_ = false;
    MachineController* mc = MachineController::curMachine;
    if (!mc) Debug::LogError("GrabCoin: no machine to read the bet from");
    bet_ = mc ? mc->BetCoinsNow : 0;
    SetTimer(0.0f);
    SetTotalGrabCoins(CoinGrabStartPot(bet_));
    for (FlyCoin* coin : listCoins)
        if (coin) coin->ResetTransform();
    if (txtTip) {
        DOTween::Kill(txtTip);
        txtTip->text.clear();
    }
}

void GrabCoin::StartGame() { DoGameStart(); }

void GrabCoin::DoGameStart() {
    if (txtTimer) txtTimer->text = fmt::format("{:.0f}", TIMER);
    // 3, 2, 1 one second apart after a second's wait, then "Go" and the clock.
    for (int i = 3; i >= 0; --i) {
        Invoke("CountDown", 1.0f + float(3 - i), [this, i] {
            if (i > 0) {
                ShowTip(std::to_string(i));
                PlayEffect(kTickSound);
                return;
            }
            ShowTip("Go");
            PlayEffect(kGoSound);
            SetTimer(TIMER);
            SetTimer(TIMER - 1.0f);
            InvokeRepeating("Tick", 1.0f, 1.0f, [this] { Tick(); });
        });
    }
}

void GrabCoin::ShowTip(const std::string& words) {
    if (!txtTip) return;
    DOTween::Kill(txtTip);
    txtTip->text = words;
    txtTip->color = Color::white();
    DOFade(txtTip, 0.0f, 1.0f);
}

void GrabCoin::Tick() {
    SetTimer(timer - 1.0f);
    if (CoinGrabTouchCounts(timer)) return;
    SetTimer(0.0f);
    CancelInvoke("Tick");
    Invoke("GameOver", 1.0f, [this] { GameOver(); });
}

void GrabCoin::Update() {
    if (!CoinGrabTouchCounts(timer) || over_) return;
    // The coins' speeds are units a frame at 60 frames a second; they move by game time so the game plays
    // the same at any frame rate.
    const float frames = kReferenceFps * Time::deltaTime;
    for (FlyCoin* coin : listCoins) {
        if (!coin) continue;
        GameObject* g = coin->gameObject;
        g->localPosition.x += coin->coinSpeed * frames;
        const float width = sprCoin ? float(sprCoin->width) : g->size.x;
        // Touched coins fly on hidden and come back shown on their next pass.
        if (g->localPosition.x > float(coin->screenWidth) * 0.5f + width) coin->ResetTransform();
    }
}

void GrabCoin::OnBtnGrab(FlyCoin* flyCoin) {
    // Nothing counts before "Go", after the clock reached 0 or once the game is over.
    if (!flyCoin || !CoinGrabTouchCounts(timer) || over_) return;
    // A coin counts once a pass: a second press on the same coin (a double tap) finds it hidden.
    if (!flyCoin->gameObject->activeSelf()) return;
    if (std::find(listCoins.begin(), listCoins.end(), flyCoin) == listCoins.end()) return;
    SetTotalGrabCoins(totalGrabCoins + CoinGrabTouchPrize(bet_));
    const Vector3 at = flyCoin->gameObject->position();
    flyCoin->gameObject->SetActive(false);
    PlayEffect(kGrabSound);
    if (!grabAnim) return;
    GameObject* burst = nullptr;
    if (AnimTool* tool = AnimTool::instance) {
        burst = tool->CreateAnim(grabAnim, nullptr, at, false, kBurstSeconds);
    } else {
        burst = GameObject::Instantiate(grabAnim, RewardFather ? RewardFather : gameObject);
        burst->SetPosition(at);
        Object::Destroy(burst, kBurstSeconds);
    }
    if (burst) burst->SetActive(true);
}

void GrabCoin::GameOver() {
    if (over_) return;
    over_ = true;
    CancelInvoke("Tick");
    SetTimer(0.0f);
    // Paid at the end of play, before any presentation: leaving the machine or a crash from here on loses
    // nothing and pays nothing twice.
    PayPot();
    AllWinCoins = totalGrabCoins;
    for (FlyCoin* coin : listCoins)
        if (coin) DOScale(coin->gameObject, 0.0f, kShrinkSeconds);
    if (AnimTool* tool = AnimTool::instance) {
        const Vector3 from = gameObject->position() - Vector3(0, kPotCoinsBelow * AnimTool::kWorldUnit, 0);
        const Vector3 to = txtTotalGrabCoins ? txtTotalGrabCoins->gameObject->position() : Vector3::zero();
        tool->CoinCollect(from, to, kPotCoins, nullptr, kPotCoinSpread * AnimTool::kWorldUnit, sprCoin);
    }
    Invoke("ShowSummary", kSummaryDelay, [this] { ShowSummary(); });
}

void GrabCoin::PayPot() {
    // The pot goes to the wallet only: it is no part of the spin's win nor of the payback statistic.
    DataManager* data = DataManager::Instance();
    if (!data) {
        Debug::LogError("GrabCoin: no profile to pay " + std::to_string(totalGrabCoins) + " into");
        return;
    }
    if (!CreditBonus(totalGrabCoins))
        Debug::LogError("GrabCoin: the profile refused the pot of " + std::to_string(totalGrabCoins));
}

void GrabCoin::ShowSummary() {
    if (BonusGameWinNum* summary = BonusGameWinNum::instance) {
        Handle<GrabCoin> self(this);
        summary->ShowBonusGameWinNum(totalGrabCoins, [self] {
            if (GrabCoin* game = self.Get()) game->ExitGame();
        });
        return;
    }
    ExitGame();
}

void GrabCoin::ExitGame() {
    if (exiting_) return;
    exiting_ = true;
    // The dispatcher showed this game as its BonusFather; hiding the game is hiding that. The game has no
    // fade of its own: it leaves on the dispatcher's, through the frame's way out (hidden at the fade's
    // midpoint, handed back once at its end).
    SpecialRewardController* dispatcher = SpecialRewardController::instance;
    Image* own = RewardTransitions;
    RewardTransitions = dispatcher ? dispatcher->imgTransition : nullptr;
    OutRewardTransitions();
    RewardTransitions = own;
}

std::vector<FlyCoin*> GrabCoin::CoinsInSight() const {
    std::vector<FlyCoin*> coins;
    if (!CoinGrabTouchCounts(timer) || over_) return coins;
    const Vector2 half = kCanvasSize * 0.5f;
    for (FlyCoin* coin : listCoins) {
        if (!coin || !coin->gameObject->activeInHierarchy()) continue;
        const Button* button = coin->gameObject->GetComponent<Button>();
        if (!button || !button->interactable) continue;
        const GameObject* g = coin->gameObject;
        const Vector3 at = g->position();
        const Vector3 scale = g->lossyScale();
        const float hx = g->size.x * std::fabs(scale.x) * 0.5f;
        const float hy = g->size.y * std::fabs(scale.y) * 0.5f;
        if (std::fabs(at.x) + hx <= half.x && std::fabs(at.y) + hy <= half.y) coins.push_back(coin);
    }
    return coins;
}

int GrabCoin::AutoPlayChoiceCount() const { return int(CoinsInSight().size()); }

void GrabCoin::AutoPlayChoose(int k) {
    const std::vector<FlyCoin*> coins = CoinsInSight();
    if (k < 0 || k >= int(coins.size())) {
        Debug::LogError("GrabCoin: no coin " + std::to_string(k) + " in sight (" + std::to_string(coins.size()) + ")");
        return;
    }
    // The same press a finger makes: down on the coin (the grab), then up.
    Button* button = coins[size_t(k)]->gameObject->GetComponent<Button>();
    button->PointerDown();
    button->PointerUp(false);
}

std::string GrabCoin::CheckSceneData() const {
    auto fail = [](const std::string& field, const std::string& what) { return "GrabCoin." + field + ": " + what; };
    if (!RewardFather) return fail("RewardFather", "missing");
    if (!sprCoin) return fail("sprCoin", "missing");
    if (!txtTimer) return fail("txtTimer", "missing");
    if (!txtTotalGrabCoins) return fail("txtTotalGrabCoins", "missing");
    if (!txtTip) return fail("txtTip", "missing");
    if (listCoins.empty()) return fail("listCoins", "no coins");
    for (size_t i = 0; i < listCoins.size(); ++i) {
        const FlyCoin* coin = listCoins[i];
        const std::string entry = "entry " + std::to_string(i);
        if (!coin) return fail("listCoins", entry + " is missing");
        for (size_t j = 0; j < i; ++j)
            if (listCoins[j] == coin)
                return fail("listCoins", "entries " + std::to_string(j) + " and " + std::to_string(i) + " are the same coin");
        if (!coin->imgCoin) return fail("listCoins", entry + " has no picture (imgCoin)");
        if (!coin->gameObject->GetComponent<Button>()) return fail("listCoins", entry + " cannot be pressed (no Button)");
        if (!coin->gameObject->IsChildOf(gameObject)) return fail("listCoins", entry + " lies outside the game");
    }
    return {};
}
