#pragma once
// The game's own advert network, standing in for a real one wherever the game runs: it fills a request
// or not (its fill rate) after its load time, and shows a loaded advert as a full-screen test advert that
// runs for a fixed number of seconds before it may be closed (TestAdvert draws it). A rewarded video earns
// its reward only when it has run to the end; closed before that, it earns nothing.
//
// How it answers comes from `settings` (the program's --adverts), copied when it is made.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/AdvertNetwork.h"

class SandboxAdvertNetwork : public Component, public AdvertNetwork {
public:
    COMPONENT(SandboxAdvertNetwork)

    static SandboxAdvertNetwork* instance;
    // What a new network takes (the program sets it from --adverts before the game starts).
    static inline AdvertSettings settings;

    AdvertSettings current;

    std::shared_ptr<AdvertUnit> CreateUnit(AdvertKind kind, const std::string& unitId) override;
    std::string Mode() const override { return current.mode; }
    std::optional<AdvertKind> Showing() const override;
    float SecondsLeft() const override { return showing_ ? secondsLeft_ : 0.0f; }
    // How long the advert on screen runs in all.
    float Length() const { return showing_ ? length_ : 0.0f; }
    // The advert on screen has run to its end: the close control may show.
    bool CanClose() const { return showing_ && secondsLeft_ <= 0.0f; }
    // Closes the advert on screen (the close control, or the device's back key at any moment): a rewarded
    // video that has run to its end earns its reward first.
    void CloseAdvert();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    class Unit;
    void Load(const std::shared_ptr<Unit>& unit);
    void Open(const std::shared_ptr<Unit>& unit);
    bool Fills();

    int nextSerial_ = 1;
    std::weak_ptr<Unit> showing_unit_;
    bool showing_ = false;
    AdvertKind showingKind_ = AdvertKind::Interstitial;
    float secondsLeft_ = 0.0f;
    float length_ = 0.0f;
};
