/*
 * Plays a player's answers to the rating prompt by clicking its buttons, then checks whether the
 * prompt closed, whether IsRated was stored and which address was opened. Before each fixture test
 * the static RateApp::isShow is cleared and Tools::OpenURL is swapped for a recorder, so addresses
 * land in opened and no program starts. Clearing isShow again stands for a new run, while
 * PlayerPrefs keeps what the test has stored so far. The last test uses no fixture and so reaches
 * the normal OpenURL.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "reels/BonusGameWinNum.h"
#include "scenes/RatePromptScene.h"
#include "services/Tools.h"
#include "store/RateApp.h"

namespace {

class RateAppTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RateApp::isShow = false;
        saved = Tools::OpenURL;
        // The lambda captures this, so it must not outlive the fixture object; TearDown puts the
        // saved function back for that reason.
        Tools::OpenURL = [this](const std::string& uri) { opened.push_back(uri); };
        rate = BuildRatePrompt(GameObject::Create("Canvas"));
        engine().RunFrames(1);
    }
    void TearDown() override {
        Tools::OpenURL = saved;
        RateApp::isShow = false;
        RateApp::installedFrom = RateApp::Storefront::Desktop;
        EngineTest::TearDown();
    }
    // Stars count from 1 and children from 0, so Star(3) is children()[2]. There is no range
    // check: n must be at least 1, since 0 would wrap to a huge index.
    Button* Star(int n) { return rate->rateStars->children()[size_t(n - 1)]->GetComponent<Button>(); }
    // A new run of the game: the prompt may be offered once more.
    void NextRun() { RateApp::isShow = false; }

    RateApp* rate = nullptr;
    std::vector<std::string> opened;
    std::function<void(const std::string&)> saved;
};

TEST_F(RateAppTest, OfferedOnceARunAndSubmitWaitsForAStar) {
    EXPECT_FALSE(rate->IsOpen());
    // The win summary of a bonus game offers it through its hook.
    ASSERT_TRUE(BonusGameWinNum::OpenLocalRateForm);
    BonusGameWinNum::OpenLocalRateForm();
    EXPECT_TRUE(rate->IsOpen());
    EXPECT_FALSE(rate->submitButton->interactable);
    // Submission is tried twice, by the disabled button and by a direct call, so ConfirmLocalRate
    // has to refuse zero stars by itself too.
    rate->submitButton->Click();
    rate->ConfirmLocalRate();
    EXPECT_TRUE(rate->localRateForm->activeSelf());  // nothing chosen, nothing submitted

    rate->noThanks->Click();
    EXPECT_FALSE(rate->IsOpen());
    rate->OpenLocalRateForm();  // a second bonus win in the same run
    EXPECT_FALSE(rate->IsOpen());
}

TEST_F(RateAppTest, FewStarsStoreNothingAndAskAgainNextRun) {
    rate->OpenLocalRateForm();
    Star(3)->Click();
    EXPECT_EQ(rate->rateStarNum, 3);
    EXPECT_TRUE(rate->submitButton->interactable);
    rate->submitButton->Click();
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("IsRated"));
    NextRun();
    rate->OpenLocalRateForm();
    EXPECT_TRUE(rate->IsOpen());
    // Opening resets the choice: the 3 picked in the earlier run is gone, so submit needs a new
    // star.
    EXPECT_EQ(rate->rateStarNum, 0);
}

TEST_F(RateAppTest, FourStarsLeadToTheStoreAndRatingEndsTheQuestions) {
    rate->OpenLocalRateForm();
    Star(4)->Click();
    rate->submitButton->Click();
    EXPECT_TRUE(rate->IsOpen());
    EXPECT_TRUE(rate->subForm->activeSelf());
    rate->declineButton->Click();
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_FALSE(rate->IsRated());

    NextRun();
    rate->OpenLocalRateForm();
    Star(5)->Click();
    rate->submitButton->Click();
    rate->rateInGooglePlayButton->Click();
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("IsRated"), 1);
    // Exactly one address also proves that declining in the first run opened nothing. The assert
    // stops the test before opened[0] could read an empty vector.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], RateApp::desktopPage);
    NextRun();
    rate->OpenLocalRateForm();
    // NextRun has cleared isShow, so the stored IsRated flag alone keeps the prompt shut here.
    EXPECT_FALSE(rate->IsOpen());
}

TEST_F(RateAppTest, TheStorePageFollowsWhereTheGameCameFrom) {
    const std::pair<RateApp::Storefront, std::string> cases[] = {
        {RateApp::Storefront::Desktop, RateApp::desktopPage},
        {RateApp::Storefront::GooglePlay, RateApp::googlePlayPage},
        {RateApp::Storefront::Amazon, "amzn://apps/android?p=" + RateApp::applicationId},
        {RateApp::Storefront::AppStore, RateApp::appStoreReviewPage},
    };
    for (const auto& [front, page] : cases) {
        RateApp::installedFrom = front;
        EXPECT_EQ(RateApp::StorePage(), page);
    }
}

TEST(OpenUrlTest, AHeadlessRunLogsTheAddressInsteadOfStartingAProgram) {
    Application::headless = true;
    LogCapture log;
    Tools::OpenURL("https://reelwright.example/rate");
    Application::headless = false;
    EXPECT_TRUE(log.Contains("OpenURL (headless, not opened): https://reelwright.example/rate"));
}

}  // namespace
