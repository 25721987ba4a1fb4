// The spin meter: which spins it counts, the 3 % reward of thirty maximum bets, the panel that pays it
// once, and the reward paid on the way out when the player leaves before collecting.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/ParticleEffect.h"

class SpinSliderTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Data()->SetPlayerLevel(40);  // the maximum bet is 30000
    }
    SpinSlider* Meter() { return SpinSlider::instance; }
    // The machine places its meter at its own first frame; the meter's first frame follows.
    MachineController* Open() {
        MachineController* mc = OpenMachine("New3atkTheSnowMan");
        engine().RunFrames(1);
        return mc;
    }
    // The meter's view of a spin starting: a paid spin at the given bet.
    void PaidSpin(int64_t bet) {
        MC()->BetCoinsNow = bet;
        MC()->LastFreeSpinTime = -1;
        MC()->FreeSpinTime = 0;
        Meter()->OnSpinStart();
    }
};

TEST_F(SpinSliderTest, ThirtyMaxBetSpinsOf30000ReturnTwentySevenThousand) {
    ASSERT_TRUE(Open());
    ASSERT_NE(Meter(), nullptr);
    ASSERT_EQ(MC()->BetList.back(), 30000);
    for (int i = 0; i < 29; ++i) PaidSpin(30000);
    EXPECT_EQ(Meter()->txtRate->text, "29/30");
    EXPECT_FALSE(Meter()->psSliderFill->isEmitting());
    PaidSpin(30000);
    EXPECT_EQ(Meter()->txtRate->text, "30/30");
    EXPECT_TRUE(Meter()->psSliderFill->isEmitting());
    engine().RunFor(1.1f);
    EXPECT_FLOAT_EQ(Meter()->imgFill->fillAmount, 1.0f);

    MC()->IsAutoSpin = true;
    const int64_t coins = Data()->TotalCoins();
    Meter()->OnSpinEnd();
    EXPECT_FALSE(MC()->IsAutoSpin);
    EXPECT_EQ(Meter()->reward, 27000);
    EXPECT_EQ(Meter()->spinCount, 0);
    EXPECT_EQ(Meter()->txtRate->text, "0/30");
    EXPECT_EQ(Meter()->txtReward->text, "27.0K");
    EXPECT_FALSE(Meter()->objRewardPanel->activeSelf());
    engine().RunFor(2.05f);
    ASSERT_TRUE(Meter()->objRewardPanel->activeSelf());
    EXPECT_EQ(Meter()->txtReward2->text, "27.0K");
    EXPECT_EQ(Data()->TotalCoins(), coins);
    Tap(Meter()->btnCollect);
    Meter()->OnBtnCollect();  // a second press pays nothing more
    EXPECT_EQ(Data()->TotalCoins(), coins + 27000);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Reward), 27000);
    EXPECT_TRUE(Meter()->imgBox->gameObject->activeSelf());
}

TEST_F(SpinSliderTest, LowerBetsWaitAndFreeSpinsNeverCount) {
    ASSERT_TRUE(Open());
    PaidSpin(25);
    PaidSpin(20000);
    EXPECT_EQ(Meter()->spinCount, 0);
    PaidSpin(30000);
    EXPECT_EQ(Meter()->spinCount, 1);
    // Free spins: while the series has spins left, and the series' last spin too.
    MC()->BetCoinsNow = 30000;
    MC()->FreeSpinTime = 3;
    MC()->LastFreeSpinTime = 3;
    Meter()->OnSpinStart();
    MC()->FreeSpinTime = 0;
    MC()->LastFreeSpinTime = 0;
    Meter()->OnSpinStart();
    EXPECT_EQ(Meter()->spinCount, 1);
    EXPECT_EQ(Meter()->curSpinCoins, 30000);
    // Idle below thirty: nothing happens.
    Meter()->OnSpinEnd();
    EXPECT_EQ(Meter()->spinCount, 1);
}

TEST_F(SpinSliderTest, AnUncollectedRewardIsPaidWhenTheMachineIsLeft) {
    ASSERT_TRUE(Open());
    for (int i = 0; i < 30; ++i) PaidSpin(30000);
    const int64_t coins = Data()->TotalCoins();
    Meter()->OnSpinEnd();
    engine().RunFor(0.5f);
    SceneManager::Register("Elsewhere", [] {});
    SceneManager::LoadScene("Elsewhere");
    engine().RunFrames(1);
    EXPECT_EQ(Data()->TotalCoins(), coins + 27000);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::Reward), 27000);
}
