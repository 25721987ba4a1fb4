// The outcome of a spin depends only on the seed and the player's actions: the same seed gives the same
// windows and wins whatever the game speed, although the shows in between (scrolling pictures, shakes,
// flying coins) run for more or fewer frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineSceneFixture.h"
#include "core/GridText.h"
#include "engine/Random.h"
#include "scenes/AutoPlay.h"

namespace {
constexpr uint64_t kSeed = 20240315;
constexpr int64_t kSpins = 150;
constexpr int64_t kCoins = 1000000;
}  // namespace

class DeterminismTest : public MachineSceneTest, public ::testing::WithParamInterface<std::string> {
protected:
    struct Run {
        std::vector<std::string> spins;  // "window / win" of every spin, in order
        AutoPlayResult result;
    };

    // A fresh game from the seed, auto play at the given speed, every spin's window and win written down
    // when the machine shows them.
    Run Play(float timeScale) {
        TearDown();
        SetUp();
        RegisterScenes();
        Random::Seed(kSeed);
        Time::timeScale = timeScale;
        Run run;
        MachineController* attached = nullptr;
        AutoPlay::Begin(GetParam(), kSpins, kCoins);
        // Generous in game time even at half speed; a stall ends the loop and fails the comparison.
        const int maxFrames = static_cast<int>(kSpins * 20 * 60 / timeScale);
        for (int frame = 0; frame < maxFrames && !AutoPlay::Done(); ++frame) {
            if (MachineController* mc = MC(); mc && mc != attached) {
                attached = mc;
                mc->AddDele_Processing([mc, &run] {
                    run.spins.push_back(GridToText(mc->SlotsList_Result) + " / " + std::to_string(mc->WinCoinsNow));
                }, this);
            }
            engine().Frame(Engine::kFrameTime);
        }
        EXPECT_TRUE(AutoPlay::Done()) << "auto play did not finish at speed " << timeScale;
        run.result = AutoPlay::Result();
        return run;
    }
};

TEST_P(DeterminismTest, TheSameSeedGivesTheSameSpinsAtEverySpeed) {
    const Run normal = Play(1.0f);
    ASSERT_GE(static_cast<int64_t>(normal.spins.size()), kSpins);
    for (float speed : {4.0f, 0.5f}) {
        const Run other = Play(speed);
        ASSERT_EQ(other.spins.size(), normal.spins.size()) << "at speed " << speed;
        for (size_t i = 0; i < normal.spins.size(); ++i)
            ASSERT_EQ(other.spins[i], normal.spins[i]) << "spin " << i + 1 << " at speed " << speed;
        EXPECT_EQ(other.result.bet, normal.result.bet) << "at speed " << speed;
        EXPECT_EQ(other.result.won, normal.result.won) << "at speed " << speed;
    }
}

// One machine of every family.
INSTANTIATE_TEST_SUITE_P(OnePerFamily, DeterminismTest,
                         ::testing::Values("New1VamoTheElfOfTheRose", "New2FishmanTheNightingale",
                                           "New3atkTheLittleMermaid", "New4HexbreaTheSnowQueen",
                                           "Old18200B7TinderBox"),
                         [](const auto& info) { return info.param; });
