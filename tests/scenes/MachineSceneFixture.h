#pragma once
// A fresh engine with the persistent object, a rich wallet and a fixed clock, and helpers that open a
// machine scene: the whole scene, or only the machine with its columns (no bars, presentation or dispatcher),
// which is what the machine's own tests need.
#include <functional>
#include <initializer_list>
#include <string>

#include "EngineFixture.h"
#include "engine/Random.h"
#include "assets/GeneratedArt.h"
#include "assets/GeneratedSounds.h"
#include "machine/MachineController.h"
#include "engine/AudioSource.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/GameManager.h"
#include "services/MissionsManager.h"
#include "profile/DataManager.h"
#include "machine/CardScript.h"
#include "machine/StackScript.h"
#include "scenes/MachineScene.h"
#include "bonus/SpecialRewardController.h"
#include "engine/PlayerPrefs.h"
#include "core/MachineTable.h"
#include "scenes/Scenes.h"

class MachineSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGeneratedArt();
        RegisterGeneratedSounds();
        DateTime::SetNow(kToday);
        MachineController::totalCost = 0;
        MachineController::totalWin = 0;
        manager = GameManager::Create();
        Data()->SetTotalCoins(1000000);
    }
    void TearDown() override {
        EngineTest::TearDown();
        DateTime::UseSystemClock();
        SpecialRewardController::chanceRewards = true;
    }
    // A run on a real profile file: opened, the scenes registered and the persistent object made, as at start.
    void UseProfileFile(const std::string& path) {
        profilePath_ = path;
        PlayerPrefs::OpenFile(profilePath_);
        RegisterScenes();
        manager = GameManager::Create();
    }
    // The process ends here as a kill would (nothing more reaches the profile), and the game starts again on
    // the same file.
    void CrashAndRestart() {
        PlayerPrefs::UseMemoryStore();
        engine().Reset();
        RegisterGeneratedArt();
        RegisterGeneratedSounds();
        DateTime::SetNow(kToday);
        UseProfileFile(profilePath_);
    }
    std::string profilePath_;
    // For tests whose spins must not meet a diamond chest or a map fragment drawn by chance.
    static void NoChanceRewards() { SpecialRewardController::chanceRewards = false; }

    DataManager* Data() { return DataManager::Instance(); }
    MachineController* MC() { return MachineController::curMachine; }

    // Only the machine: built from the machine's settings row (changed by `change` first), in a scene of
    // the machine's name, with its first frame run.
    MachineController* OpenBareMachine(const std::string& name,
                                       std::function<void(MachineInfo&)> change = nullptr,
                                       std::function<void(MachineSceneParts&)> extra = nullptr) {
        const MachineInfo* row = MachineTable::Find(name);
        if (!row) return nullptr;
        settings_ = *row;
        if (change) change(settings_);
        SceneManager::Register(name, [this, extra] {
            MachineSceneParts parts = BuildMachineCore(settings_);
            parts_ = parts;
            if (extra) extra(parts_);
            parts_.root->SetActive(true);
        });
        SceneManager::LoadScene(name);
        engine().RunFrames(2);
        return MC();
    }

    // The whole scene as the game builds it, first frame run.
    MachineController* OpenMachine(const std::string& name) {
        RegisterScenes();
        SceneManager::LoadScene(name);
        engine().RunFrames(2);
        return MC();
    }

    // Frames until the condition holds (at most `seconds` of frames); whether it did.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30.0f) {
        const int frames = static_cast<int>(seconds * 60.0f) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine().RunFrames(1);
        }
        return done();
    }
    bool RunUntilIdle(float seconds = 30.0f) {
        return RunUntil([this] { return MC() && MC()->StateOfSpin() == SpinStates::Idle && !MC()->IsRunning("DoOneSpin"); },
                        seconds);
    }

    static ResultGrid Grid(std::initializer_list<ResultColumn> columns) { return ResultGrid(columns); }
    // Five columns without any win on any mode with five reels.
    static ResultGrid NoWinGrid() {
        using C = CardType;
        return Grid({{C::B1, C::B2, C::B3}, {C::B4, C::A4, C::A3}, {C::A2, C::B3, C::B1}, {C::B2, C::B1, C::A4},
                     {C::B3, C::B4, C::A2}});
    }

    static constexpr DateTime kToday{2024, 3, 15, 10, 30, 5};
    GameObject* manager = nullptr;
    MachineInfo settings_{};
    MachineSceneParts parts_;
};
