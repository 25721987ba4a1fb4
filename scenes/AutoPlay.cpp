/*
 * Opens a machine for play or for a soak run and reports the outcome. Begin sets the wallet, puts
 * an AutoPlayDriver on the persistent object and loads the scene; the driver then plays from its
 * own Update as frames pass. Done and Result read that driver through its instance pointer, and
 * Run wraps it all in a blocking frame loop.
 */
#include "scenes/AutoPlay.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/GameManager.h"
#include "profile/DataManager.h"
#include "scenes/AutoPlayDriver.h"
#include "core/MachineTable.h"

namespace {
// Result returns a reference, so without a driver it needs an object that outlives the call.
AutoPlayResult g_empty;
}

std::string AutoPlayResult::ToJson() const {
    nlohmann::ordered_json j;
    j["machine"] = machine;
    j["spins"] = spins;
    j["bet"] = bet;
    j["won"] = won;
    j["rewards"] = rewards;
    j["bonusGames"] = bonusGames;
    j["coinsStart"] = coinsStart;
    j["coinsEnd"] = coinsEnd;
    j["stopped"] = stopped;
    return j.dump();
}

bool AutoPlay::IsMachine(const std::string& name) { return MachineTable::Find(name) != nullptr; }

std::string AutoPlay::UnknownMachineMessage(const std::string& name) {
    return "Unknown machine \"" + name + "\"; the machines are: " + MachineTable::NameList();
}

void AutoPlay::OpenMachine(const std::string& machine) {
    GameManager::Create();
    SceneManager::LoadScene(machine);
}

namespace {
// The developer's wallet at start (--coins): the difference moves through the money door as a developer
// movement, so the journal says where the coins came from.
void SetDeveloperWallet(std::optional<int64_t> coins) {
    DataManager* data = DataManager::Instance();
    if (!coins || !data) return;
    // A wallet of 500 asked to hold 2000 is credited 1500; 2000 asked to hold 500 is debited 1500;
    // an equal one records no movement.
    const int64_t delta = *coins - data->TotalCoins();
    if (delta > 0) data->Credit(delta, CoinFlow::Developer);
    if (delta < 0) data->Debit(-delta, CoinFlow::Developer);
}
}  // namespace

void AutoPlay::OpenFirstScene(const std::string& machine, std::optional<int64_t> coins) {
    GameManager::Create();
    SetDeveloperWallet(coins);
    SceneManager::LoadScene(machine.empty() ? "StartScene" : machine);
}

void AutoPlay::Begin(const std::string& machine, int64_t spins, std::optional<int64_t> coins) {
    GameObject* manager = GameManager::Create();
    // Comes before play begins: the driver resets the run totals then, so this movement stays out
    // of the reported rewards.
    SetDeveloperWallet(coins);
    // Destroyed at once, so that no driver of an earlier run goes on updating beside the new one.
    if (AutoPlayDriver* old = manager->GetComponent<AutoPlayDriver>()) Object::DestroyImmediate(old);
    auto* driver = manager->AddComponent<AutoPlayDriver>();
    driver->machine = machine;
    driver->targetSpins = spins;
    driver->result.machine = machine;
    OpenMachine(machine);
}

bool AutoPlay::Done() { return !AutoPlayDriver::instance || AutoPlayDriver::instance->done; }

const AutoPlayResult& AutoPlay::Result() {
    return AutoPlayDriver::instance ? AutoPlayDriver::instance->result : g_empty;
}

std::optional<AutoPlayResult> AutoPlay::Run(const std::string& machine, int64_t spins, std::optional<int64_t> coins,
                                            double maxGameSeconds) {
    if (!IsMachine(machine)) {
        Debug::LogError(UnknownMachineMessage(machine));
        return std::nullopt;
    }
    Begin(machine, spins, coins);
    const double until = Time::timeAsDouble + maxGameSeconds;
    while (!Done() && Time::timeAsDouble < until) Engine::Get().Frame(Engine::kFrameTime);
    // A failed driver is also done, so failure is tested apart from Done. Running out of time is
    // no failure: Finish takes the sums and the result comes back as "stalled".
    if (!AutoPlayDriver::instance || AutoPlayDriver::instance->failed) return std::nullopt;
    if (!Done()) AutoPlayDriver::instance->Finish("stalled");
    return AutoPlayDriver::instance->result;
}
