// The gem throw of every paid spin: one gem per bet step, every flight within 3 s, the experience bar
// moved when gem 0 lands (1.5 s after the throw), and the redraws of sizes and durations out of bounds.
#include <gtest/gtest.h>

#include "../hud/HudFixture.h"
#include "bonus/ThrowCoin.h"
#include "engine/Random.h"

class ThrowCoinTest : public HudTest {
protected:
    ThrowCoin* Thrower() { return ThrowCoin::instance; }
    int Gems() { return Thrower()->gameObject->childCount() - 1; }  // the landing point is the first child
    // The draws of one gem with a size and a duration (and their redraws when given).
    static void PushGem(ScriptedRandom& s, std::vector<float> sizeDraws, std::vector<float> durationDraws) {
        for (float v : sizeDraws) s.PushFloat(v);
        for (float v : durationDraws) s.PushFloat(v);
        for (int k = 0; k < 3; ++k) s.PushFloat(0);  // start position
        s.PushFloat(1.0f);                          // one turn
        s.PushFloat(0.0f);                          // landing x offset
        s.PushInt(150);                             // height of the arc
    }
};

TEST_F(ThrowCoinTest, OneGemPerBetStepAndEveryFlightWithinThreeSeconds) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    ASSERT_NE(Thrower(), nullptr);
    const Vector3 landing = Thrower()->EndPosOBJ->localPosition;
    EXPECT_EQ(Thrower()->EndPos, landing);
    EXPECT_EQ(Thrower()->gameObject->TransformPoint(landing).xy(), HudLayout::kExpBar);
    Thrower()->Throwing(0, 25);
    EXPECT_EQ(Gems(), 0);
    Thrower()->Throwing(1, 25);
    EXPECT_EQ(Gems(), 1);
    engine().RunFor(2.1f);
    EXPECT_EQ(Gems(), 0);
    Thrower()->Throwing(25, 30000);
    EXPECT_EQ(Gems(), 25);
    engine().RunFor(3.55f);  // the longest flight (3 s) and its 0.5 s fade
    EXPECT_EQ(Gems(), 0);
}

TEST_F(ThrowCoinTest, TheBarMovesWhenTheFirstGemLands) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    engine().RunFor(1.0f);
    UITopController* top = UITopController::instance;
    ASSERT_FLOAT_EQ(top->LevelProgress->fillAmount, 0.0f);
    Data()->AddExp(50);
    Thrower()->Throwing(3, 25);
    engine().RunFor(1.48f);
    EXPECT_FLOAT_EQ(top->LevelProgress->fillAmount, 0.0f);
    engine().RunFor(0.05f);  // gem 0 always flies 1.5 s
    EXPECT_GT(top->LevelProgress->fillAmount, 0.0f);
    engine().RunFor(2.0f);
    EXPECT_FLOAT_EQ(top->LevelProgress->fillAmount, 0.5f);
}

TEST_F(ThrowCoinTest, SizesAndDurationsOutOfBoundsAreDrawnAgain) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    ScriptedRandom& s = Random::ScriptPresentation();
    for (int i = 0; i < 20; ++i) PushGem(s, {1.0f}, {1.5f});
    PushGem(s, {0.05f, 0.5f}, {3.2f, 2.0f});  // gem 20: too small and too long, both drawn again
    Thrower()->Throwing(21, 30000);
    EXPECT_EQ(s.Remaining(), 0u);
    GameObject* gem = Thrower()->gameObject->GetChild(21);
    EXPECT_EQ(gem->localScale, Vector3::one() * 0.5f);
    engine().RunFor(1.95f);
    EXPECT_NE(gem->localPosition.y, Thrower()->EndPos.y);
    engine().RunFor(0.07f);
    EXPECT_FLOAT_EQ(gem->localPosition.y, Thrower()->EndPos.y);
}
