#pragma once
// An advert network whose every answer is given by hand: a test makes the loads fill or fail, a video
// earn its reward, an advert close, each when it wants, in any order (twice, late, after a close).
#include <memory>
#include <string>
#include <vector>

#include "services/AdvertNetwork.h"

class ScriptedAdvertUnit final : public AdvertUnit {
public:
    using AdvertUnit::AdvertUnit;

    void LoadAd(const AdRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override;
    void Destroy() override { destroyed = true; loaded = false; }

    // The network's answers.
    void Fill();
    void Fail(const std::string& error = "No fill");
    void Earn() { Call(OnUserEarnedReward); }
    void Close() { Call(OnAdClosed); }

    int loads = 0;
    int shows = 0;
    bool loaded = false;
    bool destroyed = false;
};

class ScriptedAdvertNetwork final : public AdvertNetwork {
public:
    std::shared_ptr<AdvertUnit> CreateUnit(AdvertKind kind, const std::string& unitId) override;
    std::string Mode() const override { return "scripted"; }

    // Every unit asked for, oldest first; the newest of a kind (null when none).
    std::vector<std::shared_ptr<ScriptedAdvertUnit>> units;
    ScriptedAdvertUnit* Last(AdvertKind kind) const;
    int Count(AdvertKind kind) const;
};
