/*
 * Two named routines keep an interstitial and a rewarded video on order: each asks the network
 * through a new AdvertUnit, the unit's load callback stops the routine, and the callback for its
 * closing starts it again. Requests are numbered, and the load and close callbacks check their own
 * number, so a superseded unit cannot disturb its successor. The rest of the game comes in through
 * static hooks set in Awake and cleared in OnDestroy. A video pays from the network's reward
 * callback, not from its closing. Update runs the wait panel's clock.
 */
#include "lobby/ADManager.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Time.h"
#include "hud/TipPanel.h"
#include "hud/UITopController.h"
#include "lobby/ADManagerRend.h"
#include "lobby/ADmanagerManager.h"
#include "lobby/LoadController.h"
#include "lobby/LoadLeaver.h"
#include "lobby/LobbyManager.h"
#include "machine/MachineController.h"
#include "profile/DataManager.h"
#include "reels/BonusGameWinNum.h"
#include "services/AnimTool.h"
#include "store/UIShopPanel.h"

#include "base/Money.h"

ADManager* ADManager::instance = nullptr;

namespace {
constexpr const char* kWatchRoutine = "WaitForWatch";
constexpr const char* kRequestRoutine = "WaitForReq";
constexpr float kVideoRewardShare = 0.05f;
constexpr const char* kNoVideoMessage = "Please check it later";
}  // namespace

void ADManager::References(ReferenceVisitor& v) { REFERENCES(v, uiWaitLoadAds); }

void ADManager::Awake() {
    instance = this;
    interstitialPlatform = AdPlatform::First;
    rewardVideoPlatform = AdPlatform::First;
    if (!uiWaitLoadAds && gameObject) uiWaitLoadAds = gameObject->FindDeep(kWaitPanelName);
    if (uiWaitLoadAds) uiWaitLoadAds->SetActive(false);
    SetHooks(true);
    StateReport::Add("adverts", this, [this] {
        AdvertNetwork* network = AdvertNetwork::Get(interstitialPlatform);
        const auto showing = network ? network->Showing() : std::nullopt;
        return nlohmann::json{
            {"mode", network ? network->Mode() : "none"},
            {"showing", showing ? nlohmann::json(AdvertKindName(*showing)) : nlohmann::json(nullptr)},
            {"secondsLeft", network ? network->SecondsLeft() : 0.0f},
            {"loaded", {{"interstitial", HasInterstitial()}, {"video", HasRewardVideo()}}},
            {"rewarded", rewardedCount},
            {"rewardCoins", GetRewardCoins()},
            {"waitPanel", IsWaitPanelShown()},
            {"waitSeconds", time},
            {"lastWait", lastWaitSeconds},
            {"loadSeconds", {{"interstitial", interstitialLoadSeconds}, {"video", videoLoadSeconds}}},
        };
    });
}

void ADManager::Start() {
    del_RewardVideoLoaded.Add(this, [this] { EventInit(); });
    // The top bar of whichever scene is open shows its video button.
    del_RewardVideoLoaded.Add(this, [] {
        if (UITopController::instance) UITopController::instance->OnRewardVideoLoaded();
    });
    StartCoroutine(WaitForWatch(), kWatchRoutine);
    StartCoroutine(WaitForReq(), kRequestRoutine);
}

void ADManager::OnDestroy() {
    for (auto* unit : {&interstitial, &rewardBasedVideo})
        if (*unit) {
            (*unit)->Destroy();
            unit->reset();
        }
    // A newer manager may have taken over instance and the hooks in its Awake; a late OnDestroy of
    // the old one must not clear them.
    if (instance == this) {
        SetHooks(false);
        instance = nullptr;
    }
}

// The hooks that need a manager capture none: they look up a static instance when called, so
// without one they do nothing or answer false.
void ADManager::SetHooks(bool on) {
    if (!on) {
        LoadController::HasInterstitial = nullptr;
        LoadController::ShowInterstitial = nullptr;
        LoadController::ShowWaitPanel = nullptr;
        LoadLeaver::ShowInterstitial = nullptr;
        LobbyManager::ShowInterstitial = nullptr;
        LobbyManager::ShowRewardVideoForCoins = nullptr;
        BonusGameWinNum::ShowInterstitial = nullptr;
        MachineController::PlayShowInterstitial = nullptr;
        UITopController::HasRewardVideo = nullptr;
        TipPanel::ShowRewardVideo = nullptr;
        TipPanel::GetRewardCoins = nullptr;
        return;
    }
    LoadController::HasInterstitial = [] { return instance && instance->HasInterstitial(); };
    LoadController::ShowInterstitial = ShowInterstitialIfReady;
    LoadController::ShowWaitPanel = [] {
        if (instance) instance->ShowWaitPanel();
    };
    LoadLeaver::ShowInterstitial = ShowInterstitialIfReady;
    LobbyManager::ShowInterstitial = ShowInterstitialIfReady;
    LobbyManager::ShowRewardVideoForCoins = [] {
        if (ADManagerRend::instance) ADManagerRend::instance->ManagerShowRewardVideo();
    };
    BonusGameWinNum::ShowInterstitial = ShowInterstitialIfReady;
    // A machine goes through ADmanagerManager because the cool-down is asked there; the other
    // hooks that show an interstitial go straight to ShowInterstitialIfReady.
    MachineController::PlayShowInterstitial = [] {
        if (ADmanagerManager::instance) ADmanagerManager::instance->PlayShowInterstitial();
    };
    UITopController::HasRewardVideo = [] { return instance && instance->HasRewardVideo(); };
    // The number passed in is ignored: RewardMe works out the coins when it pays.
    TipPanel::ShowRewardVideo = [](int64_t) {
        if (ADManagerRend::instance) ADManagerRend::instance->ManagerShowRewardVideo();
    };
    TipPanel::GetRewardCoins = GetRewardCoins;
}

void ADManager::ShowInterstitialIfReady() {
    if (instance) instance->ShowInterstitial();
}

// ---- asking ---------------------------------------------------------------------------------------

bool ADManager::HasInterstitial() const { return interstitial && interstitial->IsLoaded(); }

void ADManager::ShowInterstitial() {
    if (HasInterstitial()) interstitial->Show();
}

bool ADManager::HasRewardVideo() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void ADManager::ShowRewardVideo(VideoType rType) {
    // A second tap while the video plays asks for nothing.
    if (videoOpen_) return;
    if (!HasRewardVideo()) {
        if (TipPanel::instance) TipPanel::instance->ShowTipPanelWithString(kNoVideoMessage);
        return;
    }
    // The state is set before Show, so the reward and close callbacks match this video even if
    // they come during that call.
    rewardType = rType;
    // If request 3 is shown, shownVideo_ is 3 and stays 3 while request 4 loads, so a late reward
    // for 3 is still accepted until another video is shown.
    shownVideo_ = videoSerial_;
    shownVideoPaid_ = false;
    videoOpen_ = true;
    rewardBasedVideo->Show();
}

int64_t ADManager::GetRewardCoins() { return RewardCoinsFor(UIShopPanel::GetOneDollarCoins()); }

// With 200,000 coins to the dollar one video pays 10,000.
int64_t ADManager::RewardCoinsFor(int64_t oneDollarCoins) { return MultiplyCoins(oneDollarCoins, kVideoRewardShare); }

void ADManager::AddRewardVideoLoaded(const Object* owner, std::function<void()> handler) {
    del_RewardVideoLoaded.Add(owner, std::move(handler));
}

void ADManager::RemoveRewardVideoLoaded(const void* owner) { del_RewardVideoLoaded.RemoveOwner(owner); }

// ---- keeping a rewarded video loaded ------------------------------------------------------------

Routine ADManager::WaitForWatch() {
    // Asks at once and then every kVideoRetrySeconds; the loop has no end of its own and is
    // stopped by name when a video has loaded.
    for (;;) {
        InitRewardAds();
        co_await WaitSeconds(kVideoRetrySeconds);
    }
}

void ADManager::InitRewardAds() {
    if (HasRewardVideo()) return;
    RequestRewardAds();
}

void ADManager::RequestRewardAds() {
    AdvertNetwork* network = AdvertNetwork::Get(rewardVideoPlatform);
    if (!network) return;
    // The video being asked for replaces one that failed; the last one shown keeps its handlers, so that
    // a late word that it was watched still pays (once).
    if (rewardBasedVideo && videoSerial_ != shownVideo_) rewardBasedVideo->Destroy();
    const int serial = ++videoSerial_;
    rewardBasedVideo = network->CreateUnit(AdvertKind::RewardedVideo, rewardVideoUnitId);
    rewardBasedVideo->OnAdLoaded = Guarded([this, serial] {
        if (serial != videoSerial_) return;
        videoLoadSeconds = Time::time - videoAskedAt_;
        del_RewardVideoLoaded.Raise();
        StopCoroutine(kWatchRoutine);
    });
    // Only logs: the next round of WaitForWatch is the retry. It touches no member, so it needs no
    // Guarded.
    rewardBasedVideo->OnAdFailedToLoad = [](const std::string& error) {
        Debug::Log("Adverts: no rewarded video (" + error + ")");
    };
    rewardBasedVideo->OnUserEarnedReward = Guarded([this, serial] {
        // Paid once for the video that was shown, however often or late the network says so.
        if (serial != shownVideo_ || shownVideoPaid_) return;
        shownVideoPaid_ = true;
        // The type is handed over by value, so showing another video before the end of the frame
        // cannot change what this one pays.
        StartCoroutine(RewardMe(rewardType));
    });
    rewardBasedVideo->OnAdClosed = Guarded([this, serial] {
        // A close reported twice finds videoOpen_ false and does not restart the routine again.
        if (serial != shownVideo_ || !videoOpen_) return;
        videoOpen_ = false;
        RestartRoutine(kWatchRoutine);
    });
    videoAskedAt_ = Time::time;
    rewardBasedVideo->LoadAd(AdRequest{});
}

Routine ADManager::RewardMe(VideoType type) {
    co_await WaitEndOfFrame();
    if (type == VideoType::extraLuckCard) {
        ++rewardedCount;
        if (OnExtraLuckCardWatched) OnExtraLuckCardWatched();
        co_return;
    }
    if (AnimTool::instance)
        AnimTool::instance->CoinCollect(Vector3{1, 1, 1} * AnimTool::kWorldUnit, Vector3::zero(), 8, nullptr,
                                        AnimTool::kWorldUnit);
    // The coins are worked out now rather than when the video was shown, and the video counts as
    // rewarded only if Credit accepts them. The panel below closes either way.
    DataManager* data = DataManager::Instance();
    if (data && data->Credit(GetRewardCoins(), CoinFlow::Reward)) ++rewardedCount;
    if (TipPanel::instance) TipPanel::instance->ShowAdPanel(false);
}

// ---- keeping an interstitial loaded -------------------------------------------------------------

Routine ADManager::WaitForReq() {
    for (;;) {
        InitInterstitial();
        co_await WaitSucc();
    }
}

// Looks at the flags every kInterstitialCheckSeconds, so a failure is acted on at the next check:
// one that comes 7 seconds after the request is seen at 10, and WaitForReq asks again then.
Routine ADManager::WaitSucc() {
    for (;;) {
        co_await WaitSeconds(kInterstitialCheckSeconds);
        if (isSucceed) co_return;
        if (isFail) {
            // Cleared here, or the next request would count as failed at its first check and be
            // dropped while still loading.
            isFail = false;
            co_return;
        }
    }
}

void ADManager::InitInterstitial() {
    if (HasInterstitial()) return;
    RequestInterstitial();
}

void ADManager::RequestInterstitial() {
    AdvertNetwork* network = AdvertNetwork::Get(interstitialPlatform);
    if (!network) return;
    // A request still running when the next one is due is dropped.
    if (interstitial) interstitial->Destroy();
    const int serial = ++interstitialSerial_;
    interstitial = network->CreateUnit(AdvertKind::Interstitial, interstitialUnitId);
    interstitial->OnAdLoaded = Guarded([this, serial] {
        if (serial != interstitialSerial_) return;
        interstitialLoadSeconds = Time::time - interstitialAskedAt_;
        isSucceed = true;
        StopCoroutine(kRequestRoutine);
    });
    // Guarded takes only handlers without arguments, so this one checks the alive token itself
    // before touching any member.
    std::weak_ptr<bool> alive = AliveToken();
    interstitial->OnAdFailedToLoad = [this, serial, alive](const std::string& error) {
        if (alive.expired() || serial != interstitialSerial_) return;
        Debug::Log("Adverts: no interstitial (" + error + ")");
        isFail = true;
        interstitial->Destroy();
        HideWaitPanel();
    };
    interstitial->OnAdOpening = Guarded([this] { HideWaitPanel(); });
    interstitial->OnAdClosed = Guarded([this, serial] {
        if (serial != interstitialSerial_) return;
        // Must be false before the routine restarts: otherwise WaitSucc would return at its first
        // check and the next round would replace the new request while it is still loading.
        isSucceed = false;
        HideWaitPanel();
        interstitial->Destroy();
        RestartRoutine(kRequestRoutine);
    });
    interstitialAskedAt_ = Time::time;
    // The callbacks and the start time are in place before this call, so even an immediate answer
    // finds them.
    interstitial->LoadAd(AdRequest{});
}

std::function<void()> ADManager::Guarded(std::function<void()> handler) const {
    // The network may answer after the manager is gone: such an answer is dropped.
    return [alive = AliveToken(), handler = std::move(handler)] {
        if (!alive.expired()) handler();
    };
}

void ADManager::RestartRoutine(const char* name) {
    // Stopping first keeps a single loop per advert kind.
    StopCoroutine(name);
    // The names are compared as text, not as pointers; any name but kWatchRoutine starts the
    // interstitial loop.
    if (std::string(name) == kWatchRoutine)
        StartCoroutine(WaitForWatch(), name);
    else
        StartCoroutine(WaitForReq(), name);
}

// ---- the wait panel -----------------------------------------------------------------------------

void ADManager::ShowWaitPanel() {
    // Without a network no advert can come: the player is not kept waiting for one.
    if (!uiWaitLoadAds || !AdvertNetwork::Get(interstitialPlatform)) return;
    time = 0.0f;
    uiWaitLoadAds->SetActive(true);
}

bool ADManager::IsWaitPanelShown() const { return uiWaitLoadAds && uiWaitLoadAds->activeSelf(); }

void ADManager::HideWaitPanel() {
    // Callbacks come here whether or not the panel is up; leaving early keeps lastWaitSeconds from
    // the last real wait.
    if (!IsWaitPanelShown()) return;
    lastWaitSeconds = time;
    uiWaitLoadAds->SetActive(false);
}

void ADManager::Update() {
    if (!IsWaitPanelShown()) {
        time = 0.0f;
        return;
    }
    time += Time::deltaTime;
    // With 9.99 seconds on the clock and a frame of 0.02 the panel closes at 10.01, which
    // HideWaitPanel keeps in lastWaitSeconds before the clock is cleared.
    if (time >= kWaitPanelSeconds) {
        HideWaitPanel();
        time = 0.0f;
    }
    // An interstitial that comes while the player waits is shown at once (opening it closes the panel).
    if (IsWaitPanelShown() && HasInterstitial()) ShowInterstitial();
}
