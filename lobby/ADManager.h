#pragma once
// The advert manager on the persistent object: it keeps one interstitial and one rewarded video loaded at
// all times (asking the network again in the background until one comes), answers at once whether one is
// ready, and pays a video's reward once the network says it was watched to the end. It also runs the
// advert-wait panel on the way into a lobby, which closes by itself.
//
// The parts of the game that show adverts reach it through their own hooks; it sets them when it is made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "services/AdvertNetwork.h"

class GameObject;

// What a rewarded video pays for.
enum class VideoType : int32_t { coins = 0, extraLuckCard = 1 };

class ADManager : public Component {
public:
    COMPONENT(ADManager)

    static ADManager* instance;
    static constexpr const char* kWaitPanelName = "UIWaitLoadAds";
    // The wait panel gives up after this long; a rewarded video is asked for again after this long; a
    // pending interstitial is looked at this often.
    static constexpr float kWaitPanelSeconds = 10.0f;
    static constexpr float kVideoRetrySeconds = 60.0f;
    static constexpr float kInterstitialCheckSeconds = 5.0f;
    // Advert units (settings of the advert account).
    static inline std::string interstitialUnitId = "reelwright-interstitial";
    static inline std::string rewardVideoUnitId = "reelwright-rewarded-video";
    // The lucky card's extra card, paid for by a video (the lucky card panel's, once it is there).
    static inline std::function<void()> OnExtraLuckCardWatched;

    GameObject* uiWaitLoadAds = nullptr;
    AdPlatform bannerPlatform = AdPlatform::First;  // the game shows no banner
    AdPlatform interstitialPlatform = AdPlatform::First;
    AdPlatform rewardVideoPlatform = AdPlatform::First;
    std::shared_ptr<AdvertUnit> interstitial;
    std::shared_ptr<AdvertUnit> rewardBasedVideo;
    VideoType rewardType = VideoType::coins;
    VoidDelegate del_RewardVideoLoaded;
    float time = 0.0f;  // seconds the wait panel has been up
    bool isSucceed = false;
    bool isFail = false;
    // Videos paid for in this run; how long the last wait panel stayed up; how long the last load of each
    // kind took from its request (for scripts: -1 until one has loaded).
    int32_t rewardedCount = 0;
    float lastWaitSeconds = -1.0f;
    float interstitialLoadSeconds = -1.0f;
    float videoLoadSeconds = -1.0f;

    bool HasInterstitial() const;
    void ShowInterstitial();
    bool HasRewardVideo() const;
    void ShowRewardVideo(VideoType rType);
    // One video's coins: a twentieth of what a dollar buys in the store at the player's level.
    static int64_t GetRewardCoins();
    // The same for a given coins-per-dollar value: 5 % of it in single precision, truncated.
    static int64_t RewardCoinsFor(int64_t oneDollarCoins);
    void AddRewardVideoLoaded(const Object* owner, std::function<void()> handler);
    void RemoveRewardVideoLoaded(const void* owner);
    // The loading scene's way into a lobby when no interstitial is ready.
    void ShowWaitPanel();
    bool IsWaitPanelShown() const;
    // ShowInterstitial on the manager when there is one (a hook any part of the game can hold).
    static void ShowInterstitialIfReady();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void EventInit() {}
    Routine WaitForWatch();
    Routine WaitForReq();
    Routine WaitSucc();
    Routine RewardMe(VideoType type);
    void InitRewardAds();
    void RequestRewardAds();
    void InitInterstitial();
    void RequestInterstitial();
    void RestartRoutine(const char* name);
    std::function<void()> Guarded(std::function<void()> handler) const;
    void HideWaitPanel();
    void SetHooks(bool on);

    // The video on screen: its number, and whether it has been paid for (a second or late "watched"
    // pays nothing).
    int videoSerial_ = 0;
    int shownVideo_ = 0;
    bool shownVideoPaid_ = false;
    bool videoOpen_ = false;
    int interstitialSerial_ = 0;
    float interstitialAskedAt_ = 0.0f;
    float videoAskedAt_ = 0.0f;
};
