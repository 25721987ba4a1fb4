/*
 * Imitates an advert service with timers. A unit's LoadAd has the network decide the outcome and
 * schedule an Answer; Show passes a loaded unit to Open, Update counts its seconds down, and
 * CloseAdvert reports back through Closed. Callers own the units: the network keeps only weak
 * pointers to them, and each unit holds a weak token that tells it whether the network still
 * exists.
 */
#include "services/SandboxAdvertNetwork.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"

SandboxAdvertNetwork* SandboxAdvertNetwork::instance = nullptr;

// One advert, good for a single showing: shown is never cleared, so a later LoadAd does nothing
// and the next advert needs a new unit.
class SandboxAdvertNetwork::Unit final : public AdvertUnit {
public:
    Unit(SandboxAdvertNetwork* network, AdvertKind kind, const std::string& unitId, int serial)
        : AdvertUnit(kind, unitId), network(network), alive(network->AliveToken()), serial(serial) {}

    void LoadAd(const AdRequest&) override {
        if (destroyed || loading || loaded || shown) return;
        loading = true;
        if (Network()) network->Load(std::static_pointer_cast<Unit>(self.lock()));
    }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override {
        if (!IsLoaded() || !Network()) return;
        loaded = false;
        shown = true;
        network->Open(std::static_pointer_cast<Unit>(self.lock()));
    }
    void Destroy() override {
        destroyed = true;
        loaded = false;
        // Tests loading before it is cleared below, so that an answer still pending is cancelled.
        if (Network() && loading) network->CancelInvoke(LoadName());
        loading = false;
    }
    // The serial makes the timer's name unique within the network, so cancelling one unit's load
    // leaves the others running.
    std::string LoadName() const { return "AdvertLoad" + std::to_string(serial); }

    void Answer(bool fill) {
        loading = false;
        if (destroyed) return;
        if (fill) {
            loaded = true;
            Call(OnAdLoaded);
        } else if (OnAdFailedToLoad) {
            OnAdFailedToLoad("No fill");
        }
    }
    void Opening() { Call(OnAdOpening); }
    // The reward goes out before the close. Its handler may destroy the unit, which is why
    // destroyed is tested again before OnAdClosed.
    void Closed(bool earned) {
        if (destroyed) return;
        if (earned) Call(OnUserEarnedReward);
        if (!destroyed) Call(OnAdClosed);
    }

    // The network while it exists (a unit may outlive it in its owner's hands).
    SandboxAdvertNetwork* Network() const { return alive.expired() ? nullptr : network; }

    SandboxAdvertNetwork* network;
    std::weak_ptr<bool> alive;
    const int serial;
    // Filled in by CreateUnit once the shared pointer exists; LoadAd and Show lock it to pass the
    // unit on. A strong pointer here would keep the unit alive for good.
    std::weak_ptr<AdvertUnit> self;
    bool loading = false, loaded = false, shown = false, destroyed = false;
};

void SandboxAdvertNetwork::Awake() {
    instance = this;
    current = settings;
    AdvertNetwork::Set(AdPlatform::First, this);
}

void SandboxAdvertNetwork::OnDestroy() {
    AdvertNetwork::Release(AdPlatform::First, this);
    if (instance == this) instance = nullptr;
}

std::shared_ptr<AdvertUnit> SandboxAdvertNetwork::CreateUnit(AdvertKind kind, const std::string& unitId) {
    auto unit = std::make_shared<Unit>(this, kind, unitId, nextSerial_++);
    unit->self = unit;
    return unit;
}

std::optional<AdvertKind> SandboxAdvertNetwork::Showing() const {
    if (!showing_) return std::nullopt;
    return showingKind_;
}

// With a fill rate of 0.3, a draw of 0.25 fills and one of 0.3 does not. Rates of 0 or less and 1
// or more are settled without a draw.
bool SandboxAdvertNetwork::Fills() {
    if (current.fillRate >= 1.0f) return true;
    if (current.fillRate <= 0.0f) return false;
    // Whether an advert comes is the network's business, not the game's: the look-only stream decides.
    return Random::PresentationValue() < current.fillRate;
}

void SandboxAdvertNetwork::Load(const std::shared_ptr<Unit>& unit) {
    std::weak_ptr<Unit> weak = unit;
    // Drawn at the request rather than at the answer, because the outcome also picks the delay.
    const bool fill = Fills();
    // The answer comes later, never from inside the request (a zero load time answers at the next frame).
    Invoke(unit->LoadName(), fill ? current.loadSeconds : current.noFillSeconds, [weak, fill] {
        if (auto u = weak.lock()) u->Answer(fill);
    });
}

void SandboxAdvertNetwork::Open(const std::shared_ptr<Unit>& unit) {
    if (showing_) return;  // one advert on screen at a time
    showing_ = true;
    showing_unit_ = unit;
    showingKind_ = unit->kind;
    length_ = unit->kind == AdvertKind::RewardedVideo ? current.videoSeconds : current.interstitialSeconds;
    secondsLeft_ = length_;
    Debug::Log("Adverts: showing a test " + std::string(AdvertKindName(unit->kind)));
    unit->Opening();
}

void SandboxAdvertNetwork::Update() {
    if (!showing_ || secondsLeft_ <= 0.0f) return;
    secondsLeft_ -= Time::deltaTime;
    // Stops at exactly zero: 0.1 seconds left and a 0.25 second frame give 0, not -0.15.
    if (secondsLeft_ < 0.0f) secondsLeft_ = 0.0f;
}

void SandboxAdvertNetwork::CloseAdvert() {
    if (!showing_) return;
    // Worked out before the fields below are reset, since it depends on the seconds left.
    const bool earned = showingKind_ == AdvertKind::RewardedVideo && secondsLeft_ <= 0.0f;
    std::shared_ptr<Unit> unit = showing_unit_.lock();
    showing_ = false;
    showing_unit_.reset();
    secondsLeft_ = 0.0f;
    length_ = 0.0f;
    // Called last, with the screen already marked free, so a handler may show another advert at
    // once. A unit its owner has dropped gets no call.
    if (unit) unit->Closed(earned);
}
