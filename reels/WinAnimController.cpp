#include "reels/WinAnimController.h"

#include <algorithm>

#include "machine/MachineController.h"
#include "engine/Button.h"
#include "machine/MachinePorts.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/StateReport.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/MyExtension.h"
#include "machine/CardScript.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

WinAnimController* WinAnimController::instance = nullptr;

namespace {
constexpr float kUnit = AnimTool::kWorldUnit;

void PlayClip(const char* path) { AudioManager::Instance()->PlayEffectFromRes(path); }

void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

namespace {
// Seconds the amount stays up after a skip, and its fade.
constexpr float kSkippedTextHold = 0.6f;
constexpr float kSkippedTextFade = 0.4f;
// The tag of the panels over the game (a press on one is the panel's).
constexpr const char* kPanelTag = "Panel";
}  // namespace

void WinAnimController::Awake() {
    instance = this;
    StateReport::Add("winCelebration", this, [this] {
        return nlohmann::json{{"running", IsCelebrating()}, {"tier", animIndex}, {"skipped", skippedCount}};
    });
}

void WinAnimController::Start() {
    mc = MachineController::curMachine;
    if (mc) {
        mc->AddDele_OnSpinStart([this] { OnSpinStart(); }, this);
        mc->Dele_OnSpinWinAnim.Add(this, [this] { OnSpinWinAnim(); });
    }
    if (GameObject* parent = gameObject->parent()) parent->localPosition = Vector3::zero();
    startPos = gameObject->position();
    if (txtWin) {
        textRest_ = txtWin->gameObject->localPosition;
        txtWin->gameObject->SetActive(false);
    }
    Show(fiveKindAnim, false);
    bannerScales_.clear();
    for (GameObject* banner : winAnims) bannerScales_.push_back(banner ? banner->localScale : Vector3::one());
    HideBanners();
    gameObject->localPosition = Vector3::zero();
}

void WinAnimController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WinAnimController::References(ReferenceVisitor& v) {
    REFERENCES(v, fiveKindAnim, winAnims, mc, listWinCellAnim, txtWin, psText, psCoin);
}

int32_t WinAnimController::TierOf(int64_t winCoins, int64_t betCoins) {
    // A spin that won nothing never celebrates, whatever the bet.
    if (winCoins <= 0) return -1;
    int32_t tier = -1;
    if (winCoins >= kBigWinTimes * betCoins) tier = 0;
    if (winCoins >= kMegaWinTimes * betCoins) tier = 1;
    if (winCoins >= kSuperWinTimes * betCoins) tier = 2;
    return tier;
}

void WinAnimController::HideBanners() {
    for (GameObject* banner : winAnims) Show(banner, false);
}

void WinAnimController::StartWinAnim() {
    HideBanners();
    // The tier is this spin's: it is set by OnSpinWinAnim below, before the sequence first reads it (a
    // spin with neither a coin win nor five of a kind reads it at once and must not see the last spin's).
    animIndex = -1;
    StopCoroutine("DoStartWinAnim");
    StartCoroutine(DoStartWinAnim(), "DoStartWinAnim");
    if (mc) mc->Dele_OnSpinWinAnim.Raise();
}

Routine WinAnimController::DoStartWinAnim() {
    if (mc && mc->WinCoinsNow > 0) {
        mc->totalWinCount += 1;
        ShowTextAnim();
        co_await WaitSeconds(kTextTime);
    }

    const bool fiveKind = mc && std::any_of(mc->WinResultList.begin(), mc->WinResultList.end(),
                                            [](const SpinWinLine& w) { return w.WinNum >= 5; });
    if (fiveKind) {
        if (GameObject* banner = fiveKindAnim) {
            DOTween::Kill(banner);
            banner->SetActive(true);
            banner->SetPosition(startPos - Vector3(kSlide * kUnit, 0, 0));
            DOTween::Sequence()
                ->Append(DOMove(banner, startPos, 0.3f))
                ->Append(DOMove(banner, startPos + Vector3(kSlide * kUnit, 0, 0), 0.3f)->SetDelay(1.4f));
        }
        co_await WaitSeconds(kFiveKindTime);
        Show(fiveKindAnim, false);
        PlayClip("Sound/Clip/animFiveOfKind");
    }

    for (int tier = 0; tier <= animIndex; ++tier) {
        ShowTier(tier);
        co_await WaitSeconds(kTierTime);
    }

    if (animIndex >= 0 && animIndex < int(winAnims.size())) Show(winAnims[size_t(animIndex)], false);
    co_await WaitSeconds(kEndPause);
    Finish();
}

void WinAnimController::Finish() {
    if (RewardDispatch::current) {
        RewardDispatch::current->StartSpecailState();
    } else if (mc) {
        // A scene without a dispatcher has no special rewards: the spin goes on as if the ladder were done.
        Debug::LogError("WinAnimController -> no SpecialRewardController in the scene");
        mc->NextState();
    }
}

bool WinAnimController::IsCelebrating() const { return IsRunning("DoStartWinAnim"); }

bool WinAnimController::Skip() {
    if (!IsCelebrating()) return false;
    StopCoroutine("DoStartWinAnim");
    ++skippedCount;
    // The banners go where they rest and hide; the coin shower may rain on.
    if (fiveKindAnim) {
        DOTween::Kill(fiveKindAnim);
        fiveKindAnim->SetActive(false);
    }
    for (size_t i = 0; i < winAnims.size(); ++i) {
        GameObject* banner = winAnims[i];
        if (!banner) continue;
        DOTween::Kill(banner);
        if (i < bannerScales_.size()) banner->localScale = bannerScales_[i];
        banner->SetActive(false);
    }
    // The amount lands at once, stays a moment and fades.
    if (txtWin && mc && mc->WinCoinsNow > 0) {
        GameObject* text = txtWin->gameObject;
        DOTween::Kill(text);
        DOTween::Kill(txtWin);
        text->SetActive(true);
        txtWin->text = MyExtension::ToStringN0(mc->WinCoinsNow);
        text->localPosition = textRest_;
        text->localScale = Vector3::one();
        txtWin->color.a = 1;
        DOFade(txtWin, 0.0f, kSkippedTextFade)->SetDelay(kSkippedTextHold);
    }
    Finish();
    return true;
}

void WinAnimController::Update() {
    // A tap on the reels (anything that is not a button nor a panel) cuts the show short; the spin button
    // does it through its own press.
    if (!IsCelebrating() || !Input::GetMouseButtonDown()) return;
    Graphic* hit = Input::HitTest(Input::mousePosition());
    for (GameObject* g = hit ? hit->gameObject : nullptr; g; g = g->parent()) {
        if (g->tag == kPanelTag) return;
        if (Button* b = g->GetComponent<Button>(); b && b->interactable && b->isActiveAndEnabled()) return;
    }
    Skip();
}

void WinAnimController::ShowTier(int tier) {
    if (tier < 0 || tier >= int(winAnims.size())) return;
    LiftOverBars();
    if (tier > 0) Show(winAnims[size_t(tier - 1)], false);
    GameObject* banner = winAnims[size_t(tier)];
    if (!banner) return;
    const Vector3 scale = size_t(tier) < bannerScales_.size() ? bannerScales_[size_t(tier)] : Vector3::one();
    DOTween::Kill(banner);
    banner->SetActive(true);
    banner->localScale = scale;
    auto shake = [banner] { return DOShakeScale(banner, 0.2f, 0.3f, 10, 90, true); };
    if (tier == 0) {
        if (psCoin) {
            psCoin->Stop(true);
            psCoin->Play();
        }
        PlayClip("Sound/Clip/animCoin");
        banner->SetPosition(startPos);
        banner->localScale = scale * 5.0f;
        DOTween::Sequence()->Append(DOScale(banner, scale, 0.2f))->Append(shake());
    } else {
        banner->SetPosition(startPos - Vector3(kSlide * kUnit, 0, 0));
        DOTween::Sequence()->Append(DOMove(banner, startPos, 0.3f))->Append(shake());
    }
    DOMove(banner, startPos + Vector3(kSlide * kUnit, 0, 0), 0.3f)->SetDelay(1.8f);
    if (tier == 1) PlayClip("Sound/Clip/animMegaWin");
    if (tier == 2) PlayClip("Sound/Clip/animSuperWin");
}

void WinAnimController::LiftOverBars() {
    // The amount and the first banner start at five times their size; they zoom over the bars, not under
    // them, so the celebration is drawn right after the top bar (the panels opened later still cover it).
    if (liftedOverBars_) return;
    Component* top = ComponentOf(FindInScene<MachineTopBar>());
    GameObject* bar = top ? top->gameObject : nullptr;
    GameObject* place = bar ? bar->parent() : nullptr;
    GameObject* root = gameObject->parent() ? gameObject->parent() : gameObject;
    if (!place || root == place) return;
    liftedOverBars_ = true;
    if (root->parent() == place) return;
    root->SetParent(place, true);
    root->SetSiblingIndex(bar->GetSiblingIndex() + 1);
}

void WinAnimController::ShowTextAnim() {
    ERR_FAIL_NULL(txtWin);
    ERR_FAIL_NULL(mc);
    LiftOverBars();
    GameObject* text = txtWin->gameObject;
    text->SetActive(true);
    DOTween::Complete(text);
    DOTween::Complete(txtWin);
    txtWin->text = MyExtension::ToStringN0(mc->WinCoinsNow);
    text->localPosition = textRest_ + Vector3(0, kTextDrop * kUnit, 0);
    DOLocalMove(text, textRest_, 0.3f);
    text->localScale = Vector3::one() * 5.0f;
    DOScale(text, 1.0f, 0.3f)->OnComplete([this] {
        if (psText) psText->Play();
    });
    txtWin->color.a = 0;
    DOFade(txtWin, 1.0f, 0.1f);
    PlayClip("Sound/Clip/animWinText");
    DOFade(txtWin, 0.0f, 0.5f)->SetDelay(1.3f);
}

void WinAnimController::OnSpinWinAnim() {
    ERR_FAIL_NULL(mc);
    animIndex = TierOf(mc->WinCoinsNow, mc->BetCoinsNow);
    ERR_FAIL_NULL(mc->winCellAnim);
    // One highlight per cell, however many lines it won on.
    std::vector<CardPosition> cells;
    for (const SpinWinLine& win : mc->WinResultList)
        for (const CardPosition& cell : win.listWinCard)
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    for (const CardPosition& cell : cells) {
        if (cell.column < 0 || cell.column >= int(mc->AllCardsList.size())) continue;
        const auto& column = mc->AllCardsList[size_t(cell.column)];
        if (cell.Card() < 0 || cell.Card() >= int(column.size()) || !column[size_t(cell.Card())]) continue;
        GameObject* highlight = GameObject::Instantiate(mc->winCellAnim, column[size_t(cell.Card())]->gameObject);
        highlight->localPosition = Vector3::zero();
        highlight->localScale = Vector3::one();
        highlight->SetActive(true);
        listWinCellAnim.push_back(highlight);
    }
}

void WinAnimController::OnSpinStart() {
    for (GameObject* highlight : listWinCellAnim)
        if (highlight) Object::Destroy(highlight);
    listWinCellAnim.clear();
}
