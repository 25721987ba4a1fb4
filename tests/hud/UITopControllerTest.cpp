// The top bar: the balances rolling up on entering, the experience bar and the level-up it raises (once,
// measured against the new level's need afterwards), the menu and its mask, and the way back to the lobby.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudFixture.h"
#include "engine/SceneManager.h"
#include "services/MissionsManager.h"
#include "services/MyExtension.h"

class UITopControllerTest : public HudTest {
protected:
    // Runs until the experience bar's routine is over; the fills it showed, one per change.
    std::vector<float> RunBar(float seconds = 5.0f) {
        std::vector<float> fills{Top()->LevelProgress->fillAmount};
        for (int i = 0; i < int(seconds * 60); ++i) {
            engine().RunFrames(1);
            if (Top()->LevelProgress->fillAmount != fills.back()) fills.push_back(Top()->LevelProgress->fillAmount);
        }
        return fills;
    }
};

TEST_F(UITopControllerTest, EnteringRollsTheCoinsUpFromZeroInTwentyFiveSteps) {
    Data()->SetTotalCoins(1000000);
    Data()->SetDiamond(250);
    MakeUI();
    EXPECT_EQ(Top()->TotalCoinsView->text, "0");
    engine().RunFrames(1);  // the bar's first frame starts the counts
    std::vector<std::string> shown = Watch(Top()->TotalCoinsView, 90);
    ASSERT_EQ(shown.size(), 26u);
    EXPECT_EQ(shown[0], "0");
    EXPECT_EQ(shown[1], "40,000");
    EXPECT_EQ(shown[24], "960,000");
    EXPECT_EQ(shown[25], "1,000,000");
    EXPECT_EQ(Top()->txtDiamond->text, "250");
    EXPECT_EQ(Top()->LevelView->text, "LEVEL 1");
}

TEST_F(UITopControllerTest, TheBarFillsFromEmptyToTheFractionInSteps) {
    Data()->SetPlayerExp(50);  // half of level 1's 100
    MakeUI();
    engine().RunFrames(1);  // the bar's first frame: its first step
    // 50 steps on a beat of 0.02 s: the run ends 1 s (60 frames) after it began.
    int frames = 0;
    std::vector<float> fills{Top()->LevelProgress->fillAmount};
    while (Top()->IsRunning("ExpBar") && frames < 200) {
        engine().RunFrames(1);
        ++frames;
        if (Top()->LevelProgress->fillAmount != fills.back()) fills.push_back(Top()->LevelProgress->fillAmount);
    }
    EXPECT_EQ(frames, 60);
    // 50 steps of 0.01 on a beat of 0.02 s, then the fraction written exactly.
    EXPECT_FLOAT_EQ(fills.front(), 0.01f);
    EXPECT_NEAR(Top()->LevelProgress->fillAmount, 0.5f, 1e-6f);
    EXPECT_GE(fills.size(), 50u);
    EXPECT_LE(fills.size(), 51u);
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]);
    EXPECT_FLOAT_EQ(fills.back(), 0.5f);
    EXPECT_EQ(Data()->PlayerLevel(), 1);
}

TEST_F(UITopControllerTest, PassingFullRaisesTheLevelOnceAndRestartsFromEmpty) {
    Data()->SetPlayerExp(75);
    MakeUI();
    RunBar(2.0f);
    ASSERT_FLOAT_EQ(Top()->LevelProgress->fillAmount, 0.75f);
    Data()->AddExp(35);  // 110 of 100: level 1 is done, 10 left over
    Top()->SetExpView(35);
    std::vector<float> fills = RunBar(3.0f);
    EXPECT_EQ(Data()->PlayerLevel(), 2);
    EXPECT_EQ(Top()->LevelView->text, "LEVEL 2");
    // Up to full (the level rises there and the bar empties in the same frame), then the remainder.
    EXPECT_GT(*std::max_element(fills.begin(), fills.end()), 0.99f);
    // The remainder is measured against level 2's need of 700: 10 / 700.
    EXPECT_FLOAT_EQ(fills.back(), 10.0f / 700.0f);
    EXPECT_EQ(Bottom()->pendingSmallReward, 333);

    // The next bet's fraction stands above the fill: no second level-up.
    Data()->AddExp(25);
    Top()->SetExpView(25);
    RunBar(1.0f);
    EXPECT_EQ(Data()->PlayerLevel(), 2);
    EXPECT_FLOAT_EQ(Top()->LevelProgress->fillAmount, 35.0f / 700.0f);
}

TEST_F(UITopControllerTest, ANewRunDuringALevelUpRunRaisesTheLevelOnce) {
    Data()->SetPlayerExp(60);
    MakeUI();
    RunBar(2.0f);
    Data()->AddExp(50);  // 10 left in level 1
    Top()->SetExpView(0);
    engine().RunFrames(20);  // part of the way to full
    const float reached = Top()->LevelProgress->fillAmount;
    EXPECT_GT(reached, 0.6f);
    EXPECT_LT(reached, 1.0f);
    Top()->SetExpView(0);  // the next gem lands: the new run starts from the fill reached (one step on)
    EXPECT_NEAR(Top()->LevelProgress->fillAmount, reached, 0.011f);
    EXPECT_GE(Top()->LevelProgress->fillAmount, reached);
    RunBar(3.0f);
    EXPECT_EQ(Data()->PlayerLevel(), 2);
}

TEST_F(UITopControllerTest, AFractionOfOneOrMoreStaysFullUntilALaterSpinBringsItBelow) {
    Data()->SetPlayerExp(150);  // more than level 1's need, left over from an earlier level
    MakeUI();
    RunBar(4.0f);
    EXPECT_EQ(Data()->PlayerLevel(), 1);
    EXPECT_FLOAT_EQ(Top()->LevelProgress->fillAmount, 1.5f);
    Data()->AddExp(25);  // 175 - 100 = 75
    Top()->SetExpView(25);
    RunBar(3.0f);
    EXPECT_EQ(Data()->PlayerLevel(), 2);
    EXPECT_FLOAT_EQ(Top()->LevelProgress->fillAmount, 75.0f / 700.0f);
}

TEST_F(UITopControllerTest, TheMenuOpensOverAMaskAndTheSameButtonClosesIt) {
    MakeUI();
    engine().RunFrames(1);
    Tap(Top()->btnMenu);
    EXPECT_TRUE(Top()->GameUI->activeSelf());
    EXPECT_TRUE(Top()->UTMask->activeSelf());
    EXPECT_EQ(Plays("Sound/Clip/btnMenu"), 1);
    engine().RunFor(0.6f);
    Tap(Top()->btnMenu);  // the bar stays usable over the mask
    EXPECT_FALSE(Top()->UTMask->activeSelf());
    EXPECT_EQ(Plays("Sound/Clip/Sound/pa"), 1);
    engine().RunFor(0.5f);
    EXPECT_FALSE(Top()->GameUI->activeSelf());
}

TEST_F(UITopControllerTest, TheLobbyButtonWarnsWhileTheSpinMeterHasSpinsAndLeavesOtherwise) {
    // Scene builders outlive the test that registers them: this one keeps nothing of the test's stack.
    static std::vector<std::string> opened;
    opened.clear();
    SceneManager::Register("LoadScene", [] { opened.push_back("LoadScene"); });
    MakeUI();
    SpinSlider* meter = MakeSpinSlider();
    engine().RunFrames(1);
    meter->spinCount = 7;
    Tap(Top()->btnLobby);
    EXPECT_TRUE(Tips()->objExitSliderTipPanel->activeSelf());
    EXPECT_EQ(Tips()->txtSliderRate->text, "7/30");
    EXPECT_TRUE(opened.empty());

    meter->spinCount = 0;
    Top()->ReturnLobby();
    engine().RunFrames(1);
    // Through the loading scene to the lobby page the player came from.
    EXPECT_EQ(opened, (std::vector<std::string>{"LoadScene"}));
    EXPECT_EQ(MissionsManager::Instance()->NextLevel, MissionLevel::LobbyScene);
}

TEST_F(UITopControllerTest, ButtonsOfPanelsNotYetInTheGameDoNothing) {
    MakeUI();
    engine().RunFrames(1);
    EXPECT_FALSE(Top()->btnAd->gameObject->activeSelf());  // no rewarded video without the adverts
    for (Button* b : {Top()->btnShop, Top()->btnDiamond}) {
        Tap(b);
        EXPECT_FALSE(Top()->UTMask->activeSelf());
    }
}

TEST_F(UITopControllerTest, LongBalancesShrinkToFitTheirCountersClearOfTheIcons) {
    const struct {
        int64_t coins, diamonds;
    } cases[] = {{9999999999, 99999999}, {999999999999, 9999999999}, {500, 10}};
    MakeUI();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        Data()->SetTotalCoins(c.coins);
        Data()->SetDiamond(c.diamonds);
        engine().RunFor(2.0f);  // the counts are over
        ASSERT_EQ(Top()->TotalCoinsView->text, MyExtension::ToStringN0(c.coins));
        for (Text* counter : {Top()->TotalCoinsView, Top()->txtDiamond}) {
            GameObject* box = counter->gameObject->parent();
            // The icon is the counter's picture beside the text.
            GameObject* icon = box->FindChild(counter == Top()->TotalCoinsView ? "Coin" : "Diamond");
            ASSERT_TRUE(icon);
            const float iconRight = icon->localPosition.x + icon->size.x * 0.5f;
            const float textLeft = counter->gameObject->localPosition.x - counter->DrawnSize().x * 0.5f;
            EXPECT_GE(textLeft, iconRight) << counter->text;
            EXPECT_LE(counter->DrawnSize().x, counter->gameObject->size.x) << counter->text;
            EXPECT_LE(counter->DrawnFontSize(), counter->fontSize);
        }
        // A short balance is drawn at the counter's full size.
        if (c.coins < 10000) {
            EXPECT_FLOAT_EQ(Top()->TotalCoinsView->DrawnFontSize(), Top()->TotalCoinsView->fontSize);
        }
    }
}
