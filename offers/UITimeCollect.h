#pragma once
// The timed collect: a free reward every three hours. The first four collects of a cycle pay coins that
// grow from step to step (a share of the store's coins per dollar at the player's level); the fifth opens
// the bonus wheel. A countdown shows what comes next and when, a counter how many coin collects are left
// before the wheel. The step and the moment of the next collect are kept in the profile, so time passed
// while the game was closed counts.
//
// Waits run on elapsed seconds: a daylight-saving change neither shortens nor lengthens one, and a clock
// set back (the stored moment a whole wait or more ahead) restarts one full wait rather than locking the
// collect out for the time it was set back.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Resources.h"

class BigBonusForm;
class GameObject;
class Button;
class Text;
class TimeCollectGame;

class UITimeCollect : public Component {
public:
    COMPONENT(UITimeCollect)

    static UITimeCollect* instance;
    static constexpr const char* kCollectCountKey = "collectCount";
    static constexpr const char* kNextSecondsKey = "nextSeconds";
    static constexpr int kWheelStep = 4;
    // Shares of a dollar paid by the coin steps 0 ... 3.
    static constexpr std::array<float, 4> kStepShares = {0.01f, 0.02f, 0.03f, 0.04f};

    std::array<int32_t, 5> listReward = {20000, 30000, 50000, 100000, 0};  // 0 marks the wheel
    std::array<float, 5> listNeedTime = {180, 180, 180, 180, 180};         // minutes
    int32_t collectCount = 0;
    // The moment of the next collect, elapsed seconds since RewardTime::BaseTime (-1: never set).
    int64_t nextSeconds = -1;

    Text* CollectProgress = nullptr;   // "<n> left"
    Text* txtTimeShow = nullptr;
    Button* btnCollect = nullptr;
    TimeCollectGame* tcGame = nullptr;
    BigBonusForm* UiButten = nullptr;
    SpritePtr sprCollectNormal;
    SpritePtr sprCollectOver;
    // Shown while counting down, hidden while the collect is ready (the countdown's plate).
    GameObject* objCountdown = nullptr;

    // The coins of the last coin flight (0 before one).
    int lastFlightCoins = 0;

    void OnBtnCollect();
    void Closelottery();

    // "$66" for a coin step, "WHEEL" for the wheel's.
    std::string Label() const;
    // Seconds until the next collect (0 or less: ready).
    int64_t SecondsLeft() const;
    bool Ready() const { return SecondsLeft() <= 0; }
    // "$66 in  02:59:59"; a passed moment reads 00:00:00.
    static std::string CountdownText(const std::string& label, int64_t secondsLeft);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    // The moment a wait of `minutes` from now ends.
    static int64_t NextCollectTime(float minutes);
    void SetNextCollectTime(float minutes);
    // A missing moment, or one a whole wait or more ahead (the clock was set back), starts a full wait.
    void CheckTimer();
    void UpdateTime();
    void StartCountdown();
    void ShowProgress();
    void ShowReady(bool ready);
    BigBonusForm* Wheel() const;
    // The wheel's prize is stored: the cycle starts again with its next wait (inside the prize's step).
    void StoreWheelTaken();
    void Reload();
};
