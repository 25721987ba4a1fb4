// The advert manager against a network answered by hand: it keeps one advert of each kind loaded, pays a
// watched video once and only once, runs the wait panel on the way into a lobby, and the doors of the
// machine and the buttons.
#include <gtest/gtest.h>

#include "../hud/HudFixture.h"
#include "engine/StateReport.h"
#include "lobby/ADManager.h"
#include "lobby/ADManagerRend.h"
#include "lobby/ADmanagerManager.h"
#include "lobby/LoadController.h"
#include "lobby/LoadLeaver.h"
#include "lobby/LobbyManager.h"
#include "reels/BonusGameWinNum.h"
#include "scenes/AdvertScene.h"
#include "services/ScriptedAdvertNetwork.h"
#include "store/UIShopPanel.h"

namespace {

// Drives the manager through a scripted network: the tests call Fill, Fail, Earn and Close on its
// units where a real network would call back. SetUp registers that network, builds the manager and
// runs one frame, which sends the first two requests. Video() and Interstitial() name the newest
// unit of their kind, so a test that must speak for an older advert keeps its pointer. Payment is
// measured as the wallet's difference from startCoins, and it shows up only after a further frame
// has run.
class ADManagerTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The network has to be registered before the manager is built and runs its first frame,
        // because the first requests go out there.
        AdvertNetwork::Set(AdPlatform::First, &network);
        BuildAdverts(manager);
        MakeUI();
        engine().RunFrames(1);
        // Read last, so whatever building the screen did to the wallet is not taken for a video's
        // pay.
        startCoins = Data()->TotalCoins();
    }
    void TearDown() override {
        HudTest::TearDown();
        // The registry holds a bare pointer to a member of this fixture, so it is cleared before
        // the fixture goes. The hooks below are static too, and a test's lambda may refer to its
        // locals.
        AdvertNetwork::Set(AdPlatform::First, nullptr);
        ADManager::OnExtraLuckCardWatched = nullptr;
        ADmanagerManager::ADCD = nullptr;
    }

    static ADManager* Ads() { return ADManager::instance; }
    ScriptedAdvertUnit* Video() { return network.Last(AdvertKind::RewardedVideo); }
    ScriptedAdvertUnit* Interstitial() { return network.Last(AdvertKind::Interstitial); }
    // A video loaded and shown for coins.
    ScriptedAdvertUnit* WatchVideo() {
        // Without the Fill, ShowRewardVideo would only open the "check it later" tip. The returned
        // unit is still the one shown, since its successor is requested when it closes.
        Video()->Fill();
        Ads()->ShowRewardVideo(VideoType::coins);
        return Video();
    }
    // A test that sets the wallet itself must reset startCoins as well, or the difference means
    // nothing.
    int64_t Paid() { return Data()->TotalCoins() - startCoins; }
    static int64_t OneVideo() { return ADManager::RewardCoinsFor(UIShopPanel::GetOneDollarCoins()); }

    ScriptedAdvertNetwork network;
    int64_t startCoins = 0;
};

TEST_F(ADManagerTest, AsksForOneAdvertOfEachKindFromTheFirstFrame) {
    ASSERT_NE(Video(), nullptr);
    ASSERT_NE(Interstitial(), nullptr);
    EXPECT_EQ(Video()->loads, 1);
    EXPECT_EQ(Interstitial()->loads, 1);
    EXPECT_EQ(Video()->unitId, ADManager::rewardVideoUnitId);
    EXPECT_FALSE(Ads()->HasRewardVideo());
    EXPECT_FALSE(Ads()->HasInterstitial());
    EXPECT_FALSE(Ads()->IsWaitPanelShown());
    EXPECT_EQ(Ads()->uiWaitLoadAds, manager->FindDeep(ADManager::kWaitPanelName));

    Video()->Fill();
    Interstitial()->Fill();
    EXPECT_TRUE(Ads()->HasRewardVideo());
    EXPECT_TRUE(Ads()->HasInterstitial());
    // Loaded: nothing more is asked for while they wait to be shown.
    engine().RunFor(130.0f);
    // A second unit of either kind would mean that a retry timer had replaced an advert that was
    // already loaded.
    EXPECT_EQ(network.Count(AdvertKind::RewardedVideo), 1);
    EXPECT_EQ(network.Count(AdvertKind::Interstitial), 1);
}

TEST_F(ADManagerTest, RewardCoinsAreATwentiethOfADollarInSinglePrecisionTruncated) {
    // The fractions separate truncating from rounding: 3333 / 20 is 166.65 and gives 166, and 19 /
    // 20 is 0.95 and gives 0. As a float 123456789 becomes 123456792, whose twentieth is about
    // 6172839.6, so it still truncates to 6172839.
    struct Case {
        int64_t oneDollar, reward;
    } cases[] = {{150000, 7500}, {3333, 166}, {19, 0}, {0, 0}, {123456789, 6172839}};
    for (const Case& c : cases) EXPECT_EQ(ADManager::RewardCoinsFor(c.oneDollar), c.reward) << c.oneDollar;
    EXPECT_EQ(ADManager::GetRewardCoins(), OneVideo());
    // The payment tests compare against this amount; at zero they would pass without any payment.
    EXPECT_GT(OneVideo(), 0);
}

TEST_F(ADManagerTest, AWatchedVideoPaysOnceAtTheEndOfTheFrameAndClosesTheOffer) {
    // The offer is opened first so that its closing after the reward can be seen.
    Tips()->ShowAdPanel(true);
    engine().RunFor(0.5f);
    ScriptedAdvertUnit* video = WatchVideo();
    EXPECT_EQ(video->shows, 1);
    EXPECT_EQ(Paid(), 0);  // shown, not yet watched

    video->Earn();
    EXPECT_EQ(Paid(), 0);  // never from inside the network's word
    engine().RunFrames(1);
    EXPECT_EQ(Paid(), OneVideo());
    // The reward is also booked under its own coin flow, not just added to the balance.
    EXPECT_EQ(Data()->RunTotal(CoinFlow::Reward), OneVideo());
    EXPECT_EQ(Ads()->rewardedCount, 1);
    engine().RunFor(0.5f);
    EXPECT_FALSE(Tips()->adPanel->activeSelf());

    video->Close();
    engine().RunFrames(1);
    // The next video is asked for at once.
    EXPECT_NE(Video(), video);
    EXPECT_EQ(Video()->loads, 1);
}

TEST_F(ADManagerTest, AnEmptyWalletGetsTheRewardWithItsCoinFlight) {
    Data()->SetTotalCoins(0);
    startCoins = 0;
    // Sounds may have played before this point, so the flight is counted as a difference.
    const int flights = Plays("Sound/Clip/animCoin");
    WatchVideo()->Earn();
    engine().RunFrames(1);
    EXPECT_EQ(Data()->TotalCoins(), OneVideo());
    EXPECT_EQ(Plays("Sound/Clip/animCoin"), flights + 1);
}

TEST_F(ADManagerTest, AVideoPaysOnceHoweverTheNetworkRepeatsItselfAndNothingWhenClosedEarly) {
    // The network's words after the video was shown, in order: each row pays at most once.
    struct Case {
        const char* name;
        std::vector<char> words;  // E earned, C closed
        int64_t videos;
    } cases[] = {
        {"earned twice", {'E', 'E', 'C'}, 1},
        {"earned late, after the close", {'C', 'E', 'E'}, 1},
        {"closed early", {'C'}, 0},
        {"closed twice", {'C', 'C'}, 0},
    };
    // The wallet keeps growing from row to row, so each row is measured against the total the
    // previous one left.
    int64_t paidBefore = 0;
    for (const Case& c : cases) {
        ScriptedAdvertUnit* video = WatchVideo();
        for (char word : c.words) {
            if (word == 'E') video->Earn();
            if (word == 'C') video->Close();
            // A frame after each word makes them arrive separately. In the late row the close is
            // fully handled, and the next video requested, before the first Earn comes.
            engine().RunFrames(1);
        }
        EXPECT_EQ(Paid() - paidBefore, c.videos * OneVideo()) << c.name;
        paidBefore = Paid();
        // A word about an old video after the next one was shown pays nothing either.
        WatchVideo();
        // The old unit speaks while its successor is showing; its word must not be credited to the
        // new video.
        video->Earn();
        engine().RunFrames(1);
        EXPECT_EQ(Paid(), paidBefore) << c.name;
        // Closing the second video leaves a fresh, unfilled unit for the next row's WatchVideo.
        Video()->Close();
        engine().RunFrames(1);
    }
}

TEST_F(ADManagerTest, ASecondTapWhileTheVideoPlaysAsksForNothing) {
    ScriptedAdvertUnit* video = WatchVideo();
    Ads()->ShowRewardVideo(VideoType::coins);
    engine().RunFor(0.5f);
    EXPECT_EQ(video->shows, 1);
    // A video that is playing is not a missing one, so the second tap must not fall through to the
    // "check it later" tip.
    EXPECT_FALSE(Tips()->tipPanel->activeSelf());
}

TEST_F(ADManagerTest, NoVideoReadySaysSoAndChangesNothing) {
    Ads()->ShowRewardVideo(VideoType::coins);
    engine().RunFor(0.5f);
    EXPECT_TRUE(Tips()->tipPanel->activeSelf());
    EXPECT_EQ(Tips()->txtNormalTip->text, "Please check it later");
    EXPECT_EQ(Video()->shows, 0);
    EXPECT_EQ(Paid(), 0);
    EXPECT_EQ(Ads()->rewardType, VideoType::coins);
}

TEST_F(ADManagerTest, TheExtraLuckCardVideoTellsTheLuckyCardAndPaysNoCoins) {
    int told = 0;
    ADManager::OnExtraLuckCardWatched = [&] { ++told; };
    Video()->Fill();
    Ads()->ShowRewardVideo(VideoType::extraLuckCard);
    Video()->Earn();
    // The repeated Earn comes before any frame has run, so both words are pending together and
    // still count as one.
    Video()->Earn();
    engine().RunFrames(2);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Paid(), 0);
}

TEST_F(ADManagerTest, FailedLoadsAreAskedAgainVideosAfterAMinuteInterstitialsWithinFiveSeconds) {
    Video()->Fail();
    Interstitial()->Fail();
    engine().RunFor(ADManager::kInterstitialCheckSeconds + 0.1f);
    EXPECT_EQ(network.Count(AdvertKind::Interstitial), 2);
    // Video() and Interstitial() give only the newest unit, so the replaced one is reached through
    // the network's list.
    EXPECT_TRUE(network.units[1]->destroyed);
    EXPECT_EQ(network.Count(AdvertKind::RewardedVideo), 1);
    // Together the two runs last kVideoRetrySeconds plus 0.1 s, just past the video's retry.
    engine().RunFor(ADManager::kVideoRetrySeconds - ADManager::kInterstitialCheckSeconds);
    EXPECT_EQ(network.Count(AdvertKind::RewardedVideo), 2);
}

TEST_F(ADManagerTest, AVideoThatLoadsShowsTheTopBarsButton) {
    EXPECT_FALSE(Top()->btnAd->gameObject->activeSelf());
    // No frame runs before the check: the button appears from within the network's callback.
    Video()->Fill();
    EXPECT_TRUE(Top()->btnAd->gameObject->activeSelf());
    // The offer's watch button asks for the video.
    Tap(Top()->btnAd);
    engine().RunFor(0.5f);
    Tap(Tips()->adPanel->FindDeep("btnWatch")->GetComponent<Button>());
    EXPECT_EQ(Video()->shows, 1);
}

// ---- interstitials --------------------------------------------------------------------------------

TEST_F(ADManagerTest, AnInterstitialShowsOnlyWhenLoadedAndTheNextIsAskedForWhenItCloses) {
    Ads()->ShowInterstitial();  // nothing loaded: nothing happens
    EXPECT_EQ(Interstitial()->shows, 0);
    Interstitial()->Fill();
    ScriptedAdvertUnit* first = Interstitial();
    // Shown through the hook that the leaving scene uses, which proves the hook leads to the
    // manager.
    LoadLeaver::ShowInterstitial();
    EXPECT_EQ(first->shows, 1);
    EXPECT_FALSE(Ads()->HasInterstitial());
    first->Close();
    engine().RunFrames(1);
    EXPECT_TRUE(first->destroyed);
    EXPECT_NE(Interstitial(), first);
    EXPECT_FALSE(Ads()->isSucceed);
}

TEST_F(ADManagerTest, TheMachinesInterstitialAsksTheCoolDownFirst) {
    // Empty: permitted. Then refused and permitted by the cool-down.
    struct Case {
        std::function<bool()> coolDown;
        int shows;
    } cases[] = {{nullptr, 1}, {[] { return false; }, 0}, {[] { return true; }, 1}};
    for (const Case& c : cases) {
        Interstitial()->Fill();
        ScriptedAdvertUnit* unit = Interstitial();
        ADmanagerManager::ADCD = c.coolDown;
        MachineController::PlayShowInterstitial();
        EXPECT_EQ(unit->shows, c.shows);
        // A refused advert stays loaded and is not replaced, so the third row fills and shows the
        // same unit that the second row left.
        if (unit->shows) unit->Close();
        engine().RunFrames(1);
    }
}

TEST_F(ADManagerTest, TheWaitPanelClosesByItselfAfterTenSecondsWhenNothingComes) {
    ASSERT_TRUE(LoadController::ShowWaitPanel);
    EXPECT_FALSE(LoadController::HasInterstitial());
    LoadController::ShowWaitPanel();
    // The two runs stop 0.2 s before and 0.2 s after the limit, which brackets the moment of
    // closing.
    engine().RunFor(ADManager::kWaitPanelSeconds - 0.2f);
    EXPECT_TRUE(Ads()->IsWaitPanelShown());
    engine().RunFor(0.4f);
    EXPECT_FALSE(Ads()->IsWaitPanelShown());
    // The running clock returns to zero for the next wait, while lastWaitSeconds keeps how long
    // this one took.
    EXPECT_EQ(Ads()->time, 0.0f);
    EXPECT_NEAR(Ads()->lastWaitSeconds, ADManager::kWaitPanelSeconds, 0.05f);
    EXPECT_EQ(Interstitial()->shows, 0);
}

TEST_F(ADManagerTest, TheWaitPanelShowsAnInterstitialThatComesWhileItIsUp) {
    LoadController::ShowWaitPanel();
    engine().RunFor(3.0f);
    Interstitial()->Fill();
    // The arrival is acted on in the next frame, unlike a failure, which closes the panel inside
    // the callback.
    engine().RunFrames(1);
    EXPECT_EQ(Interstitial()->shows, 1);
    EXPECT_FALSE(Ads()->IsWaitPanelShown());  // the advert's opening closes it
}

TEST_F(ADManagerTest, AFailedInterstitialClosesTheWaitPanel) {
    LoadController::ShowWaitPanel();
    engine().RunFor(1.0f);
    Interstitial()->Fail();
    EXPECT_FALSE(Ads()->IsWaitPanelShown());
}

TEST_F(ADManagerTest, WithoutANetworkNobodyWaitsForAnAdvert) {
    // The manager already holds units from the network withdrawn here, so the wait must depend on
    // what is registered at the time of the call.
    AdvertNetwork::Set(AdPlatform::First, nullptr);
    LoadController::ShowWaitPanel();
    EXPECT_FALSE(Ads()->IsWaitPanelShown());
}

TEST_F(ADManagerTest, TheStateTellsWhatIsLoadedAndPaid) {
    Video()->Fill();
    const auto state = StateReport::Capture()["adverts"];
    EXPECT_EQ(state["mode"], "scripted");
    EXPECT_TRUE(state["showing"].is_null());
    EXPECT_EQ(state["loaded"]["video"], true);
    EXPECT_EQ(state["loaded"]["interstitial"], false);
    EXPECT_EQ(state["rewarded"], 0);
    EXPECT_EQ(state["waitPanel"], false);
}

TEST_F(ADManagerTest, TheHooksOfTheGameAreSetWhileTheManagerLives) {
    for (bool set : {bool(LoadController::HasInterstitial), bool(LoadController::ShowInterstitial),
                     bool(LoadController::ShowWaitPanel), bool(LoadLeaver::ShowInterstitial),
                     bool(LobbyManager::ShowInterstitial), bool(LobbyManager::ShowRewardVideoForCoins),
                     bool(BonusGameWinNum::ShowInterstitial), bool(MachineController::PlayShowInterstitial),
                     bool(UITopController::HasRewardVideo), bool(TipPanel::ShowRewardVideo),
                     bool(TipPanel::GetRewardCoins)})
        EXPECT_TRUE(set);
    Video()->Fill();
    LobbyManager::ShowRewardVideoForCoins();
    EXPECT_EQ(Video()->shows, 1);
    // Only the component is destroyed, and that takes effect with the next frame. The hooks must
    // be emptied with it, or callers would reach a manager that is gone.
    Object::Destroy(manager->GetComponent<ADManager>());
    engine().RunFrames(1);
    EXPECT_EQ(ADManager::instance, nullptr);
    EXPECT_FALSE(LoadController::HasInterstitial);
    EXPECT_FALSE(TipPanel::ShowRewardVideo);
}

}  // namespace
