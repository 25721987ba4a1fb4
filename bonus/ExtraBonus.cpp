#include "bonus/ExtraBonus.h"

#include <algorithm>

#include "bonus/BonusGameFrame.h"
#include "bonus/SpecialRewardController.h"
#include "core/TreasureMapRules.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "hud/UITopController.h"
#include "machine/MachineController.h"
#include "machine/TestTool.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"
#include "services/MyExtension.h"

ExtraBonus* ExtraBonus::instance = nullptr;

namespace {
constexpr const char* kFindSound = "Sound/Clip/findTreasureMap";
constexpr const char* kBoxSound = "Sound/Clip/btnFastBonus";
constexpr const char* kCoinSound = "Sound/Clip/animCoin";
constexpr const char* kCollectSound = "Sound/Clip/btnCollect";
// The map panel waits this far below the centre while it is away.
constexpr float kParkedBelow = 12.0f * AnimTool::kWorldUnit;

// The game stream behind the Below(n) of the map's rules.
struct GameDraw {
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Random::Range(0, static_cast<int>(n))); }
};

void PlayEffect(const char* path) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes(path);
}

std::string Rate(int32_t count) { return std::to_string(count) + "/" + std::to_string(ExtraBonus::MAX_MAP_COUNT); }

// Every picture of an object and its children from one opacity to another (the flying fragment and its glow).
void FadeAll(GameObject* g, float from, float to, float seconds, float delay = 0.0f) {
    if (!g) return;
    for (Image* img : g->GetComponentsInChildren<Image>(true)) {
        DOTween::Kill(img);
        if (from >= 0) img->color.a = from;
        DOFade(img, to, seconds)->SetDelay(delay);
    }
}

void FadeTo(Graphic* g, float from, float to, float seconds, float delay = 0.0f) {
    if (!g) return;
    DOTween::Kill(g);
    g->color.a = from;
    DOFade(g, to, seconds)->SetDelay(delay);
}
}  // namespace

// ---- the count ----------------------------------------------------------------------------------

int32_t ExtraBonus::MapCount() {
    // A damaged value counts as no fragments: it grants no box game that was not earned.
    return static_cast<int32_t>(PlayerPrefs::GetCheckedInt(kMapCountKey, 0, 0, MAX_MAP_COUNT));
}

void ExtraBonus::SetMapCount(int32_t value) {
    PlayerPrefs::SetInt(kMapCountKey, std::clamp(value, 0, MAX_MAP_COUNT));
}

// ---- life ---------------------------------------------------------------------------------------

MachineController* ExtraBonus::MC() const { return MachineController::curMachine; }

void ExtraBonus::Awake() {
    instance = this;
    SpecialRewardController::IsNeedShowMap = [] { return instance && instance->NeedShowMap(); };
    SpecialRewardController::ARoundEnd = [] {
        if (instance) instance->ARoundEnd();
    };
    if (mapEffects.empty() && imgMapAnim)
        mapEffects = imgMapAnim->gameObject->GetComponentsInChildren<ParticleEffect>(true);
    if (btnBox.empty() && btnBoxParent) btnBox = btnBoxParent->GetComponentsInChildren<Button>(true);
    BindClick(btnStartCollectMap, this, [this] { OnBtnStartCollectMap(); });
    BindClick(btnCollect, this, [this] { OnBtnCollect(); });
    for (Button* box : btnBox) {
        Handle<Button> handle(box);
        BindClick(box, this, [this, handle] { OnBtnBox(handle.Get()); });
    }
    StateReport::Add("treasureMap", this, [this] {
        int64_t multiplier = 0;
        for (int32_t m : randBet) multiplier += m;
        return nlohmann::json{{"count", MapCount()},       {"due", isNeedShowMap}, {"panel", IsMapShown()},
                              {"boxGame", IsBoxGameOpen()}, {"multiplier", multiplier}, {"win", winCredits}};
    });
    Subscribe(MC());
}

void ExtraBonus::Subscribe(MachineController* mc) {
    if (subscribed_ || !mc) return;
    subscribed_ = true;
    mc->Dele_MachineInit.Add(this, [this] { OnMachineInit(); });
    mc->Dele_OnSpinStart.Add(this, [this] { AroundStart(); });
    // The developer's forcing flag is taken before the spin's window clears the flags.
    mc->Dele_OnSpinInit.Add(this, [this] {
        forcedFragment_ = TestTool::isNeedMap;
        TestTool::isNeedMap = false;
    });
    // A machine that set up before this component woke has raised its start already.
    if (mc->isReady) OnMachineInit();
}

void ExtraBonus::Start() {
    Subscribe(MC());
    gameObject->localPosition = Vector3::zero();
    if (mapPanel) {
        parkedAt_ = {0, -kParkedBelow, 0};
        mapPanel->localPosition = parkedAt_;
        mapPanel->SetActive(false);
    }
    if (bgMask) bgMask->gameObject->SetActive(false);
    if (firstMapTipPanel) firstMapTipPanel->SetActive(false);
    if (exitLevelTipPanel) exitLevelTipPanel->SetActive(false);
}

void ExtraBonus::OnDestroy() {
    // Leaving the machine with the result on screen pays the stored win now rather than at the next start.
    if (PayStoredWin()) Debug::Log("ExtraBonus: the treasure-box win was paid on leaving the machine");
    if (instance == this) {
        instance = nullptr;
        SpecialRewardController::IsNeedShowMap = nullptr;
        SpecialRewardController::ARoundEnd = nullptr;
    }
}

void ExtraBonus::References(ReferenceVisitor& v) {
    REFERENCES(v, cardScrollTrans, mapPanel, listMaps, imgMapAnim, mapEffects, txtMapRate, txtMapTip, bgMask,
               gamePanel, txtTotalBet, txtMultiplay, txtWin, txtBetCredits, btnBoxParent, btnBox, resultPanel,
               txtWinCredits, psCoin, firstMapTipPanel, btnStartCollectMap, btnCollect, exitLevelTipPanel, txtExitTip);
}

// ---- the cycle ----------------------------------------------------------------------------------

void ExtraBonus::OnMachineInit() {
    isNeedShowMap = false;
    if (txtMapTip) txtMapTip->text = Rate(MapCount());
}

int32_t ExtraBonus::RandomExtraBonus() const {
    MachineController* mc = MC();
    const int32_t count = MapCount();
    // A full map takes no more fragments; it waits for its box to be opened.
    if (TreasureMapRules::IsFull(count)) return 0;
    // The tip's fragment is still to be counted: no second one before it.
    if (tipWaiting_) return 0;
    return TreasureMapRules::Chance(count, mc && mc->FreeSpinTime > 0, IsMapShown());
}

void ExtraBonus::AroundStart() {
    cardScrollTrans = nullptr;
    GameDraw draw;
    if (SpecialRewardController::chanceRewards && DrawFragment(draw, RandomExtraBonus())) cardScrollTrans = gameObject;
    // The developer's fragment, where the map can take one.
    if (forcedFragment_ && !IsMapShown() && !tipWaiting_ && !TreasureMapRules::IsFull(MapCount()))
        cardScrollTrans = gameObject;
    forcedFragment_ = false;
    isNeedShowMap = cardScrollTrans != nullptr;
}

bool ExtraBonus::NeedShowMap() const {
    // A full map left by a run that ended before its box was opened is shown at the next treasure step.
    if (tipWaiting_) return false;
    return isNeedShowMap || (TreasureMapRules::IsFull(MapCount()) && !boxGameOpen_ && !IsMapShown());
}

void ExtraBonus::ARoundEnd() {
    if (TreasureMapRules::IsFull(MapCount()) && !boxGameOpen_) {
        isNeedShowMap = false;
        ShowMapPanel(true);
        for (size_t i = 0; i < listMaps.size(); ++i)
            if (listMaps[i]) listMaps[i]->gameObject->SetActive(true);
        SetRateTexts(MAX_MAP_COUNT);
        ResetGamePanel();
        return;
    }
    if (!isNeedShowMap) {
        HandBack();
        return;
    }
    if (MapCount() == 0) {
        // The first fragment: the tip explains the map and its fragment waits for the tip's button.
        tipWaiting_ = true;
        isNeedShowMap = false;
        ShowFirstMapTipPanel(true);
        // The machine is not held while the tip waits: a tip nobody has read must not stall automatic
        // spins (auto spin, a free-spin series); its mask keeps a spin by hand from starting under it.
        handBackAfterMap_ = false;
        HandBack();
        return;
    }
    SetMapCount(TreasureMapRules::AddFragment(MapCount()));
    handBackAfterMap_ = true;
    ShowMapPanel(true);
    ResetMaps();
    isNeedShowMap = false;
}

void ExtraBonus::HandBack() {
    if (SpecialRewardController* dispatcher = SpecialRewardController::instance)
        dispatcher->StartSpecailState();
    else
        Debug::LogError("ExtraBonus: no dispatcher to hand back to");
}

// ---- the map ------------------------------------------------------------------------------------

bool ExtraBonus::IsMapShown() const { return mapPanel && mapPanel->activeSelf(); }
bool ExtraBonus::IsBoxGameOpen() const { return boxGameOpen_; }
bool ExtraBonus::IsResultShown() const { return resultPanel && resultPanel->activeInHierarchy(); }

void ExtraBonus::ShowMapPanel(bool isTrue) {
    if (!mapPanel) return;
    DOTween::Kill(mapPanel);
    if (isTrue) {
        mapPanel->SetActive(true);
        if (gamePanel) {
            DOTween::Kill(gamePanel);
            gamePanel->localScale = {1, 0, 1};
            // Flat and away until a full map opens it, so its boxes are not taken for a game that waits.
            gamePanel->SetActive(false);
        }
        if (resultPanel) resultPanel->SetActive(false);
        DOLocalMove(mapPanel, Vector3::zero(), 0.5f)->SetDelay(0.5f);
        if (bgMask) {
            bgMask->gameObject->SetActive(true);
            FadeTo(bgMask, 0.0f, 0.8f, 0.5f);
        }
        return;
    }
    if (bgMask) bgMask->gameObject->SetActive(false);
    Handle<GameObject> panel(mapPanel);
    DOLocalMove(mapPanel, parkedAt_, 0.5f)->SetDelay(0.5f)->OnComplete([panel] {
        if (GameObject* g = panel.Get()) g->SetActive(false);
    });
}

void ExtraBonus::ShowFirstMapTipPanel(bool isTrue) {
    if (!firstMapTipPanel) return;
    firstMapTipPanel->SetActive(isTrue);
    if (isTrue && AnimTool::instance) AnimTool::instance->ScaleOpen(firstMapTipPanel);
}

void ExtraBonus::OnBtnStartCollectMap() {
    // One fragment for one tip: a second tap finds the tip no longer waiting.
    if (!tipWaiting_) return;
    tipWaiting_ = false;
    SetMapCount(TreasureMapRules::AddFragment(MapCount()));
    ShowMapPanel(true);
    ResetMaps();
    isNeedShowMap = false;
    ShowFirstMapTipPanel(false);
}

void ExtraBonus::SetRateTexts(int32_t count) {
    if (txtMapRate) txtMapRate->text = Rate(count);
    if (txtMapTip) txtMapTip->text = Rate(count);
}

void ExtraBonus::ResetMaps() {
    const int32_t count = MapCount();
    const size_t slot = size_t(std::max(0, count - 1));
    for (size_t i = 0; i < listMaps.size(); ++i)
        if (listMaps[i]) {
            DOTween::Kill(listMaps[i]);
            listMaps[i]->color.a = 1.0f;
            listMaps[i]->gameObject->SetActive(i < slot);
        }
    SetRateTexts(count - 1);

    for (ParticleEffect* fx : mapEffects)
        if (fx) fx->Play();
    if (imgMapAnim) {
        GameObject* flier = imgMapAnim->gameObject;
        DOTween::Kill(flier);
        flier->SetActive(true);
        flier->SetPosition(cardScrollTrans ? cardScrollTrans->position() : gameObject->position());
        flier->localScale = Vector3::one();
        FadeAll(flier, 0.0f, 1.0f, 0.1f);
    }
    PlayEffect(kFindSound);
    // 0.1 s in, 1.3 s held: the flight onto the fragment's slot.
    Invoke("MapFly", 1.4f, [this, slot] {
        for (ParticleEffect* fx : mapEffects)
            if (fx) fx->Stop();
        if (!imgMapAnim) return;
        Image* target = slot < listMaps.size() ? listMaps[slot] : nullptr;
        if (target) DOMove(imgMapAnim->gameObject, target->gameObject->position(), 1.0f)->SetEase(Ease::InOutQuad);
        DOScale(imgMapAnim->gameObject, 0.6f, 1.0f);
        FadeAll(imgMapAnim->gameObject, -1.0f, 0.5f, 0.5f, 0.5f);
    });
    Invoke("MapLand", 2.4f, [this, slot] {
        const int32_t now = MapCount();
        SetRateTexts(now);
        if (imgMapAnim) FadeAll(imgMapAnim->gameObject, -1.0f, 0.0f, 0.2f);
        if (slot < listMaps.size() && listMaps[slot]) {
            listMaps[slot]->gameObject->SetActive(true);
            FadeTo(listMaps[slot], 0.0f, 1.0f, 1.0f);
        }
    });
    Invoke("MapDone", 3.4f, [this] {
        if (imgMapAnim) imgMapAnim->gameObject->SetActive(false);
        if (TreasureMapRules::IsFull(MapCount())) {
            // The count stays full until the box is opened: a run that ends before loses no map.
            ResetGamePanel();
            return;
        }
        ShowMapPanel(false);
        if (handBackAfterMap_) HandBack();
        handBackAfterMap_ = false;
    });
}

// ---- the box game -------------------------------------------------------------------------------

void ExtraBonus::ResetGamePanel() {
    boxGameOpen_ = true;
    picked_ = false;
    collected_ = false;
    winCredits = 0;
    dueId_ = 0;
    randBet.clear();
    MachineController* mc = MC();
    totalBet_ = mc ? mc->BetCoinsNow : 0;
    // The completed map fades behind the box game.
    for (Image* piece : listMaps)
        if (piece) FadeTo(piece, 1.0f, 0.0f, 0.3f, 0.3f);
    if (txtMapRate) txtMapRate->text.clear();
    if (gamePanel) {
        DOTween::Kill(gamePanel);
        gamePanel->SetActive(true);
        gamePanel->localScale = {1, 0, 1};
        DOScale(gamePanel, 1.0f, 0.5f)->SetDelay(0.5f);
    }
    if (txtTotalBet) txtTotalBet->text = MyExtension::ToValue(totalBet_);
    if (txtMultiplay) txtMultiplay->text = "0";
    if (txtWin) txtWin->text = "0";
    if (txtBetCredits) txtBetCredits->text = "0";
    for (size_t i = 0; i < btnBox.size(); ++i) {
        Button* box = btnBox[i];
        if (!box) continue;
        GameObject* g = box->gameObject;
        DOTween::Kill(g);
        g->localScale = Vector3::zero();
        const float delay = 0.5f + 0.1f * float(i) * Random::PresentationRange(0.6f, 1.0f);
        DOScale(g, 1.0f, 0.5f)->SetDelay(delay)->SetEase(Ease::OutBack);
        if (Image* face = g->GetComponent<Image>()) {
            face->SetSprite(sprBox);
            face->color = Color::white();
        }
        if (Text* number = g->GetComponentInChildren<Text>(true)) number->text.clear();
        box->interactable = true;
    }
}

std::vector<Button*> ExtraBonus::PickableBoxes() const {
    std::vector<Button*> open;
    if (!boxGameOpen_ || picked_ || !gamePanel || !gamePanel->activeInHierarchy()) return open;
    // A box counts once it has grown in, as a player sees it.
    if (gamePanel->localScale.y < 0.99f) return open;
    for (Button* box : btnBox)
        if (box && box->interactable && box->isActiveAndEnabled() && box->gameObject->localScale.x >= 0.99f)
            open.push_back(box);
    return open;
}

void ExtraBonus::OnBtnBox(Button* btn) {
    // One box a game: the first pick decides; a second tap (or another box) finds the game decided.
    if (!btn || !boxGameOpen_ || picked_ || randBet.size() > size_t(CAN_OPEN_BOX_COUNT - 1)) return;
    if (std::find(btnBox.begin(), btnBox.end(), btn) == btnBox.end()) return;
    picked_ = true;
    for (Button* box : btnBox)
        if (box) box->interactable = false;
    if (Image* face = btn->gameObject->GetComponent<Image>()) face->SetSprite(sprBoxOpen);
    DOTween::Kill(btn->gameObject);
    DOScale(btn->gameObject, 1.15f, 0.25f)->SetEase(Ease::OutBack);
    PlayEffect(kBoxSound);

    GameDraw draw;
    const int32_t multiplier = DrawBoxMultiplier(draw);
    if (Text* number = btn->gameObject->GetComponentInChildren<Text>(true)) number->text = std::to_string(multiplier);
    randBet.push_back(multiplier);
    UpdateGamePanelUI();

    // The win is stored as due and the map emptied in one step, the moment the box decides it: a close, a
    // crash or a second tap from here on neither loses nor repeats it.
    if (DataManager* data = DataManager::Instance()) {
        const MoneyContext context = BonusGameFrame::SpinContext();
        int64_t id = 0;
        const bool stored = data->Atomically([&] {
            id = data->AddDue(kDueKind, winCredits, CoinFlow::BonusWin, context);
            SetMapCount(0);
        });
        if (stored && id != 0)
            dueId_ = id;
        else
            Debug::LogError("ExtraBonus: the profile refused the treasure-box win of " + std::to_string(winCredits));
    } else {
        Debug::LogError("ExtraBonus: no profile to store the treasure-box win in");
    }
    if (txtMapTip) txtMapTip->text = Rate(MapCount());

    Handle<Button> picked(btn);
    Invoke("ShowDecoys", 0.5f, [this, picked] {
        GameDraw decoys;
        for (Button* box : btnBox) {
            if (!box || box == picked.Get()) continue;
            if (Text* number = box->gameObject->GetComponentInChildren<Text>(true))
                number->text = std::to_string(DrawDecoy(decoys));
            if (Image* face = box->gameObject->GetComponent<Image>()) face->color = colorGray;
        }
    });
    Invoke("ShowInterstitial", 1.5f, [] {
        if (ShowInterstitial) ShowInterstitial();
    });
    Invoke("OpenResultPanel", 2.5f, [this] { OpenResultPanel(); });
}

void ExtraBonus::UpdateGamePanelUI() {
    int64_t sum = 0;
    for (int32_t m : randBet) sum += m;
    if (txtMultiplay) txtMultiplay->text = std::to_string(sum);
    winCredits = TreasureMapRules::BoxWin(sum, totalBet_);
    if (txtBetCredits) txtBetCredits->text = MyExtension::ToValue(winCredits);
}

void ExtraBonus::OpenResultPanel() {
    if (!resultPanel) return;
    resultPanel->SetActive(true);
    if (btnCollect) btnCollect->interactable = true;
    if (AnimTool::instance) AnimTool::instance->ScaleOpen(resultPanel, 0.0f, false);
    if (txtWinCredits) {
        txtWinCredits->text = "0";
        if (AnimTool::instance)
            AnimTool::instance->ChangeValue(txtWinCredits, winCredits, 25, [this] { txtWinAnmComplete(); });
        else {
            txtWinCredits->text = MyExtension::ToStringN0(winCredits);
            txtWinAnmComplete();
        }
    }
}

void ExtraBonus::txtWinAnmComplete() {
    if (txtWinCredits) {
        GameObject* g = txtWinCredits->gameObject;
        auto seq = DOTween::Sequence();
        seq->Append(DOScale(g, 1.3f, 0.3f))->Append(DOScale(g, 1.0f, 0.3f));
    }
    if (psCoin) psCoin->Play();
    Invoke("DelayPlayCoinSound", 0.3f, [this] { DelayPlayCoinSound(); });
}

void ExtraBonus::DelayPlayCoinSound() { PlayEffect(kCoinSound); }

bool ExtraBonus::PayStoredWin() {
    if (dueId_ == 0) return false;
    const int64_t id = dueId_;
    dueId_ = 0;
    DataManager* data = DataManager::instance && DataManager::instance->IsAlive() ? DataManager::instance : nullptr;
    // Without a profile the due stays stored: the next start pays it.
    if (!data || !data->PayDue(id)) return false;
    MachineController::totalWin += winCredits;
    return true;
}

void ExtraBonus::OnBtnCollect() {
    if (!boxGameOpen_ || !picked_ || collected_) return;
    collected_ = true;
    if (btnCollect) btnCollect->interactable = false;
    CancelInvoke("OpenResultPanel");
    const Vector3 from = txtWinCredits ? txtWinCredits->gameObject->position() : gameObject->position();
    if (resultPanel) resultPanel->SetActive(false);
    PlayEffect(kCollectSound);
    // The prize was decided and stored at the pick; showing it is over, so it reaches the wallet now.
    if (PayStoredWin() && AnimTool::instance) AnimTool::instance->CoinCollect(from, Vector3::zero(), 8);
    boxGameOpen_ = false;
    ShowMapPanel(false);
    HandBack();
}

// ---- leaving a machine --------------------------------------------------------------------------

void ExtraBonus::ShowExitLevelTipPanel(bool isTrue, std::function<void()> call) {
    if (call) exitCall = std::move(call);
    if (isTrue && MapCount() == 0) {
        OnBtnExit();
        return;
    }
    if (isTrue && txtExitTip)
        txtExitTip->text = "You will lose " + Rate(MapCount()) + " treasure\nmap fragments you have\ncollected.";
    if (exitLevelTipPanel) exitLevelTipPanel->SetActive(isTrue);
}

void ExtraBonus::OnBtnExit() {
    if (exitLevelTipPanel) exitLevelTipPanel->SetActive(false);
    if (exitCall) exitCall();
}

void ExtraBonus::OnBtnCancel() {
    if (UITopController::instance) UITopController::instance->CloseMenu();
    if (exitLevelTipPanel) exitLevelTipPanel->SetActive(false);
}

// ---- autoplay -----------------------------------------------------------------------------------

int ExtraBonus::AutoPlayChoiceCount() const {
    if (tipWaiting_ && btnStartCollectMap && btnStartCollectMap->isActiveAndEnabled()) return 1;
    if (boxGameOpen_ && !picked_) return int(PickableBoxes().size());
    if (boxGameOpen_ && picked_ && !collected_ && IsResultShown() && btnCollect && btnCollect->interactable) return 1;
    return 0;
}

void ExtraBonus::AutoPlayChoose(int k) {
    if (k < 0 || k >= AutoPlayChoiceCount()) return;
    if (tipWaiting_) {
        btnStartCollectMap->Click();
        return;
    }
    if (!picked_) {
        const std::vector<Button*> open = PickableBoxes();
        open[size_t(k)]->Click();
        return;
    }
    btnCollect->Click();
}
