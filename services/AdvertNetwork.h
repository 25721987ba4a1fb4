#pragma once
// What the game asks of an advert network. An advert is one unit object: made for an advert unit, given its
// handlers, loaded once and shown once; the network answers through the handlers, always later and always
// on the main thread (never from inside the call that asked). A network stands for one of the two slots of
// AdPlatform; the game's own sandbox network (SandboxAdvertNetwork) takes the first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class AdPlatform : int32_t { First = 0, Second = 1 };

enum class AdvertKind { Interstitial, RewardedVideo };
// "interstitial" / "video": the names scripts read.
const char* AdvertKindName(AdvertKind kind);

// What a load asks for beyond the unit: nothing yet (no targeting, no keywords).
struct AdRequest {};

class AdvertUnit {
public:
    AdvertUnit(AdvertKind kind, std::string unitId) : kind(kind), unitId(std::move(unitId)) {}
    virtual ~AdvertUnit() = default;

    const AdvertKind kind;
    const std::string unitId;

    // Set before LoadAd. Each is called only when set.
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnUserEarnedReward;  // rewarded videos only: watched to the end
    std::function<void()> OnAdClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded advert (it is then no longer loaded); does nothing otherwise.
    virtual void Show() = 0;
    // The game lets go of it: a load still running is dropped and no handler is called any more.
    virtual void Destroy() = 0;

protected:
    void Call(const std::function<void()>& handler) const {
        if (handler) handler();
    }
};

class AdvertNetwork {
public:
    virtual ~AdvertNetwork() = default;
    virtual std::shared_ptr<AdvertUnit> CreateUnit(AdvertKind kind, const std::string& unitId) = 0;
    // For the state of scripts: how the network was set up, the advert on screen and its seconds left.
    virtual std::string Mode() const = 0;
    virtual std::optional<AdvertKind> Showing() const { return std::nullopt; }
    virtual float SecondsLeft() const { return 0; }

    // The network of a slot; null when none is there (a device without that network: nothing ever loads).
    static AdvertNetwork* Get(AdPlatform platform);
    static void Set(AdPlatform platform, AdvertNetwork* network);
    // Clears a slot only when it still holds this network.
    static void Release(AdPlatform platform, const AdvertNetwork* network);
};

// How the sandbox network answers: the share of requests that fill, how long a filled load takes, how
// long an unfilled one takes to say so, and how long each kind of advert runs before it can be closed.
// "nofill" answers like a device that gets no adverts at all: each request times out, after longer than
// the game waits for one on the way into a lobby.
struct AdvertSettings {
    std::string mode = "none";  // none, fill, nofill or late=S
    bool enabled = false;       // none: no network at all
    float fillRate = 1.0f;
    float loadSeconds = 1.0f;
    float noFillSeconds = 1.0f;
    float interstitialSeconds = 5.0f;
    float videoSeconds = 15.0f;
};

// Reads "none", "fill", "nofill" or "late=S" (S seconds, finite, 0 to 3600). On an error, says why in
// *error and answers nothing.
std::optional<AdvertSettings> ParseAdvertMode(const std::string& text, std::string* error = nullptr);
