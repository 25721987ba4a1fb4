/*
 * Gathers the running game's values into one JSON object and can write it to a file. Capture asks
 * the scene manager, the current machine, the wallet data, the panels on show and the test flags
 * in turn, then merges in what StateReport has collected. Keys whose source is absent are still
 * set, mostly to null, so a reader finds the same basic keys in each report.
 */
#include "scenes/GameState.h"

#include <fstream>

#include "machine/MachineController.h"
#include "machine/TestTool.h"
#include "engine/DateTime.h"
#include "engine/StateReport.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "profile/DataManager.h"

namespace {
// Walks the tree parent first. An inactive or dying object ends its branch, so panels below it are
// not listed either.
void CollectPanels(const GameObject* g, nlohmann::json& out) {
    if (!g->activeInHierarchy() || g->destroyPending_) return;
    if (g->tag == "Panel") out.push_back(g->name);
    for (const auto& child : g->children()) CollectPanels(child.get(), out);
}
}  // namespace

nlohmann::json GameState::Capture() {
    using nlohmann::json;
    json s;
    s["scene"] = SceneManager::ActiveSceneName();
    MachineController* mc = MachineController::curMachine;
    // A machine that is no longer alive is treated as none, before any of its fields are read.
    if (mc && !mc->IsAlive()) mc = nullptr;
    s["machine"] = mc && mc->isReady ? json(mc->activeScene) : json(nullptr);
    DataManager* data = DataManager::instance;
    if (data) {
        s["coins"] = data->TotalCoins();
        s["diamonds"] = data->Diamond();
        s["level"] = data->PlayerLevel();
        s["exp"] = data->PlayerExp();
        s["piggy"] = data->PiggyBankCoins();
        s["dailyFreeSpins"] = data->dailyFreespinCount;
    } else {
        for (const char* key : {"coins", "diamonds", "level", "exp", "piggy", "dailyFreeSpins"}) s[key] = nullptr;
    }
    if (mc && mc->isReady) {
        s["betIndex"] = mc->BetIndex;
        s["bet"] = mc->BetCoinsNow;
        s["lines"] = mc->RewardLinesNumber;
        s["freeSpins"] = mc->FreeSpinTime;
        s["machineState"] = std::string(SpinStatesName(mc->StateOfSpin()));
        s["autoSpin"] = mc->IsAutoSpin;
        s["win"] = mc->WinCoinsNow;
        s["mode"] = std::string(GameModeName(mc->NowUseGameMode));
        s["spins"] = mc->totalSpinCount;
    } else {
        // The bet index is the exception to the nulls: without a ready machine it comes from the
        // saved preference, or 0 if none is saved.
        s["betIndex"] = PlayerPrefs::GetInt(MachineController::kBetIndexKey, 0);
        for (const char* key : {"bet", "lines", "freeSpins", "machineState", "autoSpin", "win", "mode", "spins"})
            s[key] = nullptr;
    }
    json panels = json::array();
    // Either scene may be null and is then skipped; panels of the active scene come first.
    for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()})
        if (scene)
            for (const auto& root : scene->roots()) CollectPanels(root.get(), panels);
    s["openPanels"] = panels;
    json flags = json::array();
    for (std::string_view f : TestTool::SetFlags()) flags.push_back(std::string(f));
    s["forcing"] = flags;
    s["time"] = DateTime::Now().ToString();
    // What the rewards and offers around the reels report of themselves.
    const json sections = StateReport::Capture();
    // Merged last, so a section with the same key as one above replaces its value.
    s.update(sections);
    return s;
}

bool GameState::Write(const std::string& file, std::string* error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The state is captured only if the file opened; a failed open falls through to the error
    // below.
    if (out) out << Capture().dump() << "\n";
    if (!out) {
        if (error) *error = file + ": the state cannot be written";
        return false;
    }
    return true;
}
