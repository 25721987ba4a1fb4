/*
 * Keeps the autoplay choices in PlayerPrefs and judges when a run of automatic spins has to stop.
 * Load takes over only values the choice lists offer. Start turns the settings into a spin counter
 * and coin limits, and the checks fit the order BeforeSpin, CountSpin, AfterSpin around a spin.
 * Both checks merely return a reason: the run goes on until Stop is called with one.
 */
#include "machine/AutoPlaySettings.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
template <size_t N>
int32_t ReadChoice(const char* key, const std::array<int32_t, N>& choices, int32_t fallback) {
    // A missing key, text or a number outside the choices' range: the profile's own check gives the default.
    // What it lets through may still fall between the choices.
    const auto [low, high] = std::ranges::minmax(choices);
    const int64_t stored = PlayerPrefs::GetCheckedInt(key, fallback, low, high);
    // With choices such as 10, 25 and 50, a stored 30 passes the range check but is not in the
    // list, so the fallback is used.
    if (std::ranges::find(choices, stored) != choices.end()) return static_cast<int32_t>(stored);
    Debug::LogWarning("AutoPlaySettings: " + std::string(key) + " holds " + std::to_string(stored) +
                      ", not one of the choices; using " + std::to_string(fallback));
    return fallback;
}

bool ReadSwitch(const char* key, bool fallback) {
    constexpr std::array<int32_t, 2> kOffOn = {0, 1};
    return ReadChoice(key, kOffOn, fallback ? 1 : 0) == 1;
}
}  // namespace

AutoPlaySettings AutoPlaySettings::Load() {
    // A default-built object supplies the fallback for each key.
    const AutoPlaySettings d;
    AutoPlaySettings s;
    s.spins = ReadChoice(kSpinsKey, kSpinChoices, d.spins);
    s.stopOnBonus = ReadSwitch(kStopOnBonusKey, d.stopOnBonus);
    s.winMultiple = ReadChoice(kWinKey, kWinChoices, d.winMultiple);
    s.lossMultiple = ReadChoice(kLossKey, kLossChoices, d.lossMultiple);
    s.turbo = ReadSwitch(kTurboKey, d.turbo);
    return s;
}

void AutoPlaySettings::Save() const {
    PlayerPrefs::SetInt(kSpinsKey, spins);
    PlayerPrefs::SetInt(kStopOnBonusKey, stopOnBonus ? 1 : 0);
    PlayerPrefs::SetInt(kWinKey, winMultiple);
    PlayerPrefs::SetInt(kLossKey, lossMultiple);
    PlayerPrefs::SetInt(kTurboKey, turbo ? 1 : 0);
}

std::string_view AutoStopName(AutoStop reason) {
    switch (reason) {
        case AutoStop::None: return "";
        case AutoStop::Spins: return "spins";
        case AutoStop::Bonus: return "bonus";
        case AutoStop::Win: return "win";
        case AutoStop::Loss: return "loss";
        case AutoStop::Coins: return "coins";
        case AutoStop::Player: return "player";
        case AutoStop::Interrupted: return "interrupted";
    }
    // Reached only by a value outside the cases above.
    return "";
}

void AutoPlayRun::Start(const AutoPlaySettings& settings, int64_t coins, int64_t bet) {
    *this = AutoPlayRun{};
    running = true;
    // -1 stands for no limit: CountSpin lowers only counts above 0, and the tests for 0 never
    // match it.
    spinsLeft = settings.spins > 0 ? settings.spins : -1;
    stopOnBonus = settings.stopOnBonus;
    startCoins = coins;
    stopCoins = coins;
    // Both limits are fixed from the bet at the start, so a later change of bet does not move
    // them: a bet of 100 and a multiple of 10 give 1000. 0 means no limit.
    lossLimit = settings.lossMultiple > 0 ? bet * settings.lossMultiple : 0;
    winLimit = settings.winMultiple > 0 ? bet * settings.winMultiple : 0;
}

// For the loss limit, take a start of 5000 coins, a limit of 1000 and a bet of 100: at 4100 coins
// 900 + 100 just fits and the spin may start, at 4000 coins 1000 + 100 is too much and the answer
// is Loss.
AutoStop AutoPlayRun::BeforeSpin(int64_t coins, int64_t bet) const {
    if (!running) return AutoStop::None;
    if (spinsLeft == 0) return AutoStop::Spins;
    if (coins < bet) return AutoStop::Coins;
    // The worst this spin can do is lose its bet: it starts only when even that stays within the limit.
    if (lossLimit > 0 && startCoins - coins + bet > lossLimit) return AutoStop::Loss;
    return AutoStop::None;
}

void AutoPlayRun::CountSpin() {
    if (!running) return;
    ++spinsPlayed;
    if (spinsLeft > 0) --spinsLeft;
}

AutoStop AutoPlayRun::AfterSpin(int64_t win, bool featureStarted) const {
    if (!running) return AutoStop::None;
    // The first reason that fits is given: a last spin that also wins past the limit answers Win,
    // not Spins. A win equal to the limit does not stop the run.
    if (stopOnBonus && featureStarted) return AutoStop::Bonus;
    if (winLimit > 0 && win > winLimit) return AutoStop::Win;
    // Sees the count CountSpin has already lowered, so the run can end right after its last spin.
    if (spinsLeft == 0) return AutoStop::Spins;
    return AutoStop::None;
}

void AutoPlayRun::Stop(AutoStop reason, int64_t coins) {
    // A second call changes nothing, so the first reason and its coins are kept.
    if (!running) return;
    running = false;
    stopReason = reason;
    stopCoins = coins;
}

nlohmann::json AutoPlayRun::Report(bool turbo) const {
    using nlohmann::json;
    // An endless run and unset limits are written as null, so a reader does not take -1 or 0 for a
    // real amount.
    return json{{"running", running},
                {"spinsLeft", spinsLeft >= 0 ? json(spinsLeft) : json(nullptr)},
                {"spinsPlayed", spinsPlayed},
                {"stopReason", std::string(AutoStopName(stopReason))},
                {"startCoins", startCoins},
                {"stopCoins", stopCoins},
                {"lossLimit", lossLimit > 0 ? json(lossLimit) : json(nullptr)},
                {"winLimit", winLimit > 0 ? json(winLimit) : json(nullptr)},
                {"stopOnBonus", stopOnBonus},
                {"turbo", turbo}};
}
