// The life of a resting machine: it runs on game seconds (two frame rates land on the same look at the same
// moment), the breathing symbols and the chasing lamps come in once the machine rests, step aside for a
// spin and for a win on show, and the background keeps drifting.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../scenes/MachineSceneFixture.h"
#include "engine/Image.h"
#include "reels/IdleLife.h"
#include "reels/LightScript.h"
#include "scenes/IdleLifeBuilder.h"
#include "scenes/SceneKit.h"

namespace {
using C = CardType;

// What a moment of the idle life looks like.
struct Look {
    float presence = 0;
    std::vector<float> cardScales, lampAlphas, moteX, moteY, moteAlphas;
};
}  // namespace

class IdleLifeTest : public MachineSceneTest {
protected:
    // The bare machine with its idle life and a row of lamps of its own; the window's first column shows
    // a wild, a scatter and a low symbol.
    IdleLife* OpenWithLife() {
        MachineController* mc = OpenBareMachine("New3atkTheLittleMermaid", nullptr, [](MachineSceneParts& parts) {
            GameObject* tube = GameObject::Create("TubeLights", parts.overlay);
            for (const char* side : {"LeftLight", "RightLight"}) {
                GameObject* row = GameObject::Create(side, tube);
                for (int k = 1; k <= 5; ++k) {
                    Image* lamp = SceneKit::Picture(row, "Lamp" + std::to_string(k), "Art/Light", {0, 0}, {56, 56});
                    lamp->color.a = 0;
                    lamp->gameObject->AddComponent<LightScript>()->image = lamp;
                }
            }
            BuildIdleLife(parts);
        });
        if (!mc || !mc->isReady || !IdleLife::instance) return nullptr;
        const C first[3] = {C::Wild, C::Scatter, C::B5};
        for (int r = 0; r < 3; ++r) {
            mc->AllCardsList[0][r + 1]->TypeOfCard = first[r];
            mc->AllCardsList[0][r + 1]->SetRealCardImage();
        }
        return IdleLife::instance;
    }
    static Look LookOf(IdleLife* life) {
        Look look;
        look.presence = life->Presence();
        for (const auto& column : life->MC->AllCardsList)
            for (size_t k = 1; k < column.size(); ++k) look.cardScales.push_back(column[k]->gameObject->localScale.x);
        for (LightScript* lamp : life->Lamps) look.lampAlphas.push_back(lamp->image->color.a);
        for (Image* mote : life->Motes) {
            look.moteX.push_back(mote->gameObject->localPosition.x);
            look.moteY.push_back(mote->gameObject->localPosition.y);
            look.moteAlphas.push_back(mote->color.a);
        }
        return look;
    }
    static void ExpectNear(const std::vector<float>& a, const std::vector<float>& b, const char* what) {
        ASSERT_EQ(a.size(), b.size()) << what;
        for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-3f) << what << " " << i;
    }
    float Scale(int column, int row) { return MC()->AllCardsList[size_t(column)][size_t(row + 1)]->gameObject->localScale.x; }
};

TEST_F(IdleLifeTest, TwoFrameRatesShowTheSameLifeAtTheSameMomentOfGameTime) {
    // The same seed opens the same machine with the same window and the same motes; one run at 60 frames a
    // second, one at 24, each to 3.5 s of game time after opening (a whole number of frames at both rates).
    auto run = [&](float frameSeconds, int frames) {
        Random::Seed(77);
        IdleLife* life = OpenWithLife();
        EXPECT_NE(life, nullptr);
        if (!life) return Look{};
        const float opened = life->Clock();
        for (int f = 0; f < frames; ++f) engine().Frame(frameSeconds);
        EXPECT_NEAR(life->Clock() - opened, frameSeconds * float(frames), 1e-3f);
        return LookOf(life);
    };
    const Look fast = run(1.0f / 60.0f, 210);
    const Look slow = run(1.0f / 24.0f, 84);
    EXPECT_FLOAT_EQ(fast.presence, 1.0f);
    EXPECT_FLOAT_EQ(slow.presence, 1.0f);
    ExpectNear(fast.cardScales, slow.cardScales, "card scale");
    ExpectNear(fast.lampAlphas, slow.lampAlphas, "lamp");
    ExpectNear(fast.moteX, slow.moteX, "mote x");
    ExpectNear(fast.moteY, slow.moteY, "mote y");
    ExpectNear(fast.moteAlphas, slow.moteAlphas, "mote alpha");
}

TEST_F(IdleLifeTest, SpecialSymbolsBreatheAndLampsChaseOnlyWhileTheMachineRests) {
    IdleLife* life = OpenWithLife();
    ASSERT_NE(life, nullptr);
    // Not yet: the machine has to rest a moment first.
    engine().RunFor(IdleLife::kSettle * 0.5f);
    EXPECT_EQ(life->Presence(), 0.0f);
    EXPECT_EQ(life->BreathingCount(), 0);
    // Rested: the wild and the scatter swell in turn, the low symbol keeps its size; the lamps glow unevenly.
    float wildLargest = 1, scatterLargest = 1, lowLargest = 1;
    std::vector<float> lampLargest(life->Lamps.size(), 0), lampSmallest(life->Lamps.size(), 1);
    for (int f = 0; f < 60 * 4; ++f) {
        engine().RunFrames(1);
        if (life->Presence() < 1) continue;
        wildLargest = std::max(wildLargest, Scale(0, 0));
        scatterLargest = std::max(scatterLargest, Scale(0, 1));
        lowLargest = std::max(lowLargest, Scale(0, 2));
        for (size_t i = 0; i < life->Lamps.size(); ++i) {
            lampLargest[i] = std::max(lampLargest[i], life->Lamps[i]->image->color.a);
            lampSmallest[i] = std::min(lampSmallest[i], life->Lamps[i]->image->color.a);
        }
    }
    ASSERT_EQ(life->Presence(), 1.0f);
    EXPECT_NEAR(wildLargest, 1 + IdleLife::kSpecialSwell, 0.005f);
    EXPECT_NEAR(scatterLargest, 1 + IdleLife::kSpecialSwell, 0.005f);
    EXPECT_EQ(lowLargest, 1.0f);
    EXPECT_GE(life->BreathingCount(), 2);
    for (size_t i = 0; i < life->Lamps.size(); ++i) {
        EXPECT_GT(lampLargest[i], 0.9f) << i;
        EXPECT_NEAR(lampSmallest[i], IdleLife::kLampFloor, 0.02f) << i;
    }

    // A spin: every card is back to its own size at once and stays so; the lamps go dark and are left alone.
    const Vector3 moteBefore = life->Motes[0]->gameObject->localPosition;
    MC()->forcedResult = NoWinGrid();
    MC()->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return MC()->StateOfSpin() == SpinStates::OnSpin; }, 1));
    for (int f = 0; f < 60; ++f) {
        engine().RunFrames(1);
        for (const auto& column : MC()->AllCardsList)
            for (size_t k = 1; k < column.size(); ++k) ASSERT_EQ(column[k]->gameObject->localScale, Vector3::one());
        EXPECT_EQ(life->BreathingCount(), 0);
    }
    EXPECT_EQ(life->Presence(), 0.0f);
    for (LightScript* lamp : life->Lamps) EXPECT_EQ(lamp->image->color.a, 0.0f);
    // The background is no part of the reels: it drifts on.
    EXPECT_NE(life->Motes[0]->gameObject->localPosition, moteBefore);

    // A spin without a win: the life comes back once the machine rests again.
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(IdleLife::kSettle + IdleLife::kFadeIn + 0.1f);
    EXPECT_EQ(life->Presence(), 1.0f);
}

TEST_F(IdleLifeTest, AWinOnShowKeepsTheReelsAndLampsToTheWinAndABlinkingLampIsNeverTaken) {
    IdleLife* life = OpenWithLife();
    ASSERT_NE(life, nullptr);
    // A blinking lamp belongs to its blinking even while the machine rests: frame by frame it shows what a
    // twin lamp blinking beside it shows, down past the chase's floor and up to full, never the chase.
    LightScript* lamp = life->Lamps[0];
    Image* twinImage = SceneKit::Picture(life->gameObject, "TwinLamp", "Art/Light", {0, 0}, {56, 56});
    twinImage->color.a = lamp->image->color.a;
    auto* twin = twinImage->gameObject->AddComponent<LightScript>();
    twin->image = twinImage;
    lamp->SetBlink(true);
    twin->SetBlink(true);
    float dimmest = 1, brightest = 0;
    const int frames = int((IdleLife::kSettle + IdleLife::kFadeIn + 1.5f) * 60.0f);
    for (int f = 0; f < frames; ++f) {
        engine().RunFrames(1);
        ASSERT_FLOAT_EQ(lamp->image->color.a, twinImage->color.a) << f;
        if (life->Presence() < 1) continue;
        dimmest = std::min(dimmest, lamp->image->color.a);
        brightest = std::max(brightest, lamp->image->color.a);
    }
    ASSERT_EQ(life->Presence(), 1.0f);
    EXPECT_LT(dimmest, IdleLife::kLampFloor);
    EXPECT_GT(brightest, 0.9f);
    lamp->SetBlink(false);
    twin->SetBlink(false);

    // A spin that wins: its win stays on show while the machine waits, so the life stays out.
    NoChanceRewards();
    MC()->forcedResult = Grid({{C::B1, C::B1, C::B1}, {C::B1, C::B1, C::B1}, {C::B1, C::B1, C::B1}, {C::B2, C::B3, C::B4},
                               {C::B3, C::B4, C::A2}});
    MC()->OneSpin();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_FALSE(MC()->WinResultList.empty());
    engine().RunFor(IdleLife::kSettle + IdleLife::kFadeIn + 0.5f);
    EXPECT_FALSE(life->Resting());
    EXPECT_EQ(life->Presence(), 0.0f);
    EXPECT_EQ(life->BreathingCount(), 0);
}

TEST_F(IdleLifeTest, TheGamesOwnMachineSceneGivesTheLifeItsTenSideLamps) {
    // The lamps are found by their places in the side lights; a change of that layout must not leave the
    // resting machine without its chase.
    ASSERT_NE(OpenMachine("New3atkTheLittleMermaid"), nullptr);
    ASSERT_NE(IdleLife::instance, nullptr);
    ASSERT_EQ(IdleLife::instance->Lamps.size(), 10u);
    for (LightScript* lamp : IdleLife::instance->Lamps) {
        ASSERT_NE(lamp, nullptr);
        EXPECT_NE(lamp->image, nullptr);
    }
}
