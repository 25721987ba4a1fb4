// The sandbox advert network: its modes, its loads on the game's clock, and its test advert, which runs
// its seconds before it can be closed and earns a video's reward only when it has run to the end.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EngineFixture.h"
#include "assets/GeneratedArt.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "scenes/AdvertScene.h"
#include "services/GameManager.h"
#include "services/SandboxAdvertNetwork.h"
#include "services/TestAdvert.h"

namespace {

// The good table gives the whole settings each text must produce. A mode changes only what it
// names: nofill sets the fill rate to 0 and keeps the load time of 1 s, and late=3 sets the load
// time to 3 s and keeps the fill rate.
TEST(AdvertModeTest, ReadsTheModesAndNamesTheValidOnesOnAMistake) {
    struct Case {
        const char* text;
        bool enabled;
        float fillRate, loadSeconds;
    } good[] = {{"none", false, 1, 1}, {"fill", true, 1, 1}, {"nofill", true, 0, 1}, {"late=3", true, 1, 3},
                {"late=0", true, 1, 0}, {"late=2.5", true, 1, 2.5f}};
    for (const Case& c : good) {
        const auto settings = ParseAdvertMode(c.text);
        ASSERT_TRUE(settings) << c.text;
        EXPECT_EQ(settings->mode, c.text);
        EXPECT_EQ(settings->enabled, c.enabled) << c.text;
        EXPECT_EQ(settings->fillRate, c.fillRate) << c.text;
        EXPECT_EQ(settings->loadSeconds, c.loadSeconds) << c.text;
    }
    // No fill answers after longer than a player waits for an advert.
    EXPECT_GT(ParseAdvertMode("nofill")->noFillSeconds, 10.0f);
    // Refused are an empty text, unknown words, capitals, and a number after late that is missing,
    // negative, not a number, too large or followed by other characters.
    for (const char* bad : {"", "full", "late", "late=", "late=-1", "late=nan", "late=3s", "late=99999", "FILL"}) {
        std::string error;
        EXPECT_FALSE(ParseAdvertMode(bad, &error)) << bad;
        EXPECT_NE(error.find("--adverts"), std::string::npos) << bad;
        // True for texts that do not begin with late. An unknown word such as full must be
        // answered with the list of modes, while for a bad number such as late=-1 only the
        // option's name is required.
        if (std::string(bad).rfind("late", 0) != 0) {
            EXPECT_NE(error.find("fill, nofill, late=S"), std::string::npos) << bad;
        }
    }
}

// The network's settings are static and would carry over into later tests, so they are saved
// before each test and put back after it.
class SandboxAdvertTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGeneratedArt();
        saved = SandboxAdvertNetwork::settings;
    }
    void TearDown() override {
        EngineTest::TearDown();
        SandboxAdvertNetwork::settings = saved;
    }
    // The network in a mode, with its test advert on the persistent object.
    SandboxAdvertNetwork* Make(const std::string& mode) {
        // The mode has to be set before the adverts are built, because it decides whether there is
        // a network at all. The frame that follows lets the new components wake. In mode none the
        // result is null.
        SandboxAdvertNetwork::settings = *ParseAdvertMode(mode);
        BuildAdverts(GameManager::Create());
        engine().RunFrames(1);
        return SandboxAdvertNetwork::instance;
    }
    struct Heard {
        int loaded = 0, failed = 0, opened = 0, earned = 0, closed = 0;
    };
    // Counts each callback of a new unit in heard, which is captured by reference and must
    // therefore outlive the callbacks. They are attached before the load is requested, so no
    // answer can be missed.
    std::shared_ptr<AdvertUnit> Ask(SandboxAdvertNetwork* network, AdvertKind kind, Heard& heard) {
        auto unit = network->CreateUnit(kind, "test-unit");
        unit->OnAdLoaded = [&heard] { ++heard.loaded; };
        unit->OnAdFailedToLoad = [&heard](const std::string&) { ++heard.failed; };
        unit->OnAdOpening = [&heard] { ++heard.opened; };
        unit->OnUserEarnedReward = [&heard] { ++heard.earned; };
        unit->OnAdClosed = [&heard] { ++heard.closed; };
        unit->LoadAd(AdRequest{});
        return unit;
    }
    AdvertSettings saved;
};

// Each case closes in on the moment of the answer from both sides. With late=3 nothing may be
// heard after 2.9 s, and the answer must be there after 3.1 s.
TEST_F(SandboxAdvertTest, EachModeAnswersALoadOnTheGameClock) {
    struct Case {
        const char* mode;
        float answerAfter;
        bool fills;
    } cases[] = {{"fill", 1.0f, true}, {"late=3", 3.0f, true}, {"late=0", 0.0f, true}, {"nofill", 30.0f, false}};
    for (const Case& c : cases) {
        // Each case starts from an empty engine, so the network found below is the one made for
        // this mode.
        engine().Reset();
        SandboxAdvertNetwork* network = Make(c.mode);
        ASSERT_NE(network, nullptr) << c.mode;
        EXPECT_EQ(AdvertNetwork::Get(AdPlatform::First), network);
        Heard heard;
        auto unit = Ask(network, AdvertKind::Interstitial, heard);
        EXPECT_EQ(heard.loaded + heard.failed, 0) << c.mode << ": never from inside the request";
        // With late=0 there is no time before the answer to check, only that it does not come
        // during the request itself.
        if (c.answerAfter > 0.1f) {
            engine().RunFor(c.answerAfter - 0.1f);
            EXPECT_EQ(heard.loaded + heard.failed, 0) << c.mode;
        }
        engine().RunFor(0.2f);
        EXPECT_EQ(heard.loaded, c.fills ? 1 : 0) << c.mode;
        EXPECT_EQ(heard.failed, c.fills ? 0 : 1) << c.mode;
        EXPECT_EQ(unit->IsLoaded(), c.fills) << c.mode;
    }
}

TEST_F(SandboxAdvertTest, NoneMakesNoNetwork) {
    EXPECT_EQ(Make("none"), nullptr);
    EXPECT_EQ(AdvertNetwork::Get(AdPlatform::First), nullptr);
}

TEST_F(SandboxAdvertTest, ADestroyedUnitHearsNothingMore) {
    SandboxAdvertNetwork* network = Make("fill");
    Heard heard;
    auto unit = Ask(network, AdvertKind::RewardedVideo, heard);
    // Destroyed before the load's 1 s is over. The 2 s that follow run past the moment when the
    // answer would have come.
    unit->Destroy();
    engine().RunFor(2.0f);
    EXPECT_EQ(heard.loaded, 0);
    EXPECT_FALSE(unit->IsLoaded());
}

TEST_F(SandboxAdvertTest, TheTestAdvertCountsDownThenOffersItsCloseAndTheVideoEarnsOnlyThen) {
    SandboxAdvertNetwork* network = Make("fill");
    TestAdvert* view = TestAdvert::instance;
    ASSERT_NE(view, nullptr);
    Heard heard;
    auto unit = Ask(network, AdvertKind::RewardedVideo, heard);
    engine().RunFor(1.1f);
    EXPECT_FALSE(view->IsShown());
    unit->Show();
    // The opening is heard during Show itself, while the view is checked one frame later.
    EXPECT_EQ(heard.opened, 1);
    EXPECT_FALSE(unit->IsLoaded());  // shown once
    engine().RunFrames(1);
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(view->txtKind->text, "REWARDED VIDEO");
    EXPECT_EQ(view->txtCountdown->text, "15");
    EXPECT_FALSE(view->btnClose->gameObject->activeSelf());

    engine().RunFor(9.5f);
    // About 5.5 s are left of the 15, and the countdown rounds up, so it reads 6. For the same
    // reason it still read 15 after the first frame.
    EXPECT_EQ(view->txtCountdown->text, "6");
    EXPECT_FALSE(view->btnClose->gameObject->activeSelf());
    view->OnBtnClose();  // too early: the control does nothing
    EXPECT_EQ(heard.closed, 0);
    // Together with the 9.5 s before, this makes 15.1 s, just past the video's length.
    engine().RunFor(5.6f);
    EXPECT_TRUE(network->CanClose());
    EXPECT_TRUE(view->btnClose->gameObject->activeSelf());
    EXPECT_EQ(heard.earned, 0);  // earned when the player leaves it, not before

    Input::QueueTap(Input::CenterOf(view->btnClose->gameObject));
    engine().RunFrames(2);
    EXPECT_EQ(heard.earned, 1);
    EXPECT_EQ(heard.closed, 1);
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(network->Showing());
}

// The back key works where the close button is not yet offered. The advert closes, but a video
// left early must not count as watched.
TEST_F(SandboxAdvertTest, TheBackKeyClosesAnAdvertEarlyAndItEarnsNothing) {
    struct Case {
        AdvertKind kind;
        const char* label;
        float seconds;
    } cases[] = {{AdvertKind::RewardedVideo, "REWARDED VIDEO", 15}, {AdvertKind::Interstitial, "INTERSTITIAL", 5}};
    SandboxAdvertNetwork* network = Make("late=0");
    for (const Case& c : cases) {
        Heard heard;
        auto unit = Ask(network, c.kind, heard);
        // With late=0 the load still needs a frame to be answered, and the unit must be loaded
        // before it is shown.
        engine().RunFrames(2);
        unit->Show();
        engine().RunFrames(1);
        EXPECT_EQ(TestAdvert::instance->txtKind->text, c.label);
        EXPECT_NEAR(network->Length(), c.seconds, 1e-4);
        // Stops one second before the end, at 14 s of the video and 4 s of the interstitial, so
        // the key comes while the advert is still running.
        engine().RunFor(c.seconds - 1.0f);
        Input::QueueKey(KeyCode::Escape, true);
        engine().RunFrames(1);
        // The key is released in a frame of its own, so that the next case's press counts as a new
        // one.
        Input::QueueKey(KeyCode::Escape, false);
        engine().RunFrames(1);
        EXPECT_EQ(heard.closed, 1) << c.label;
        EXPECT_EQ(heard.earned, 0) << c.label;
        EXPECT_FALSE(TestAdvert::instance->IsShown());
    }
}

}  // namespace
