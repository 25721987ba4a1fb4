/*
 * Plays the win celebration frame by frame and checks what is shown, where, and for how long. Pay
 * loads a win amount and its win lines into the machine and starts the celebration, which runs as
 * a routine: the amount first, then banners by tier, then a short pause before control passes on.
 * BannerTimeline samples the visible banner after each frame and Changes reduces that to the
 * frames where it switched, so a whole sequence compares as a few pairs. Other tests cover five of
 * a kind, cell highlights, the winning-spin count and state left from an earlier spin.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"
#include "reels/WinAnimController.h"

namespace {

class WinAnimControllerTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        AddClips({"Sound/Clip/animWinText", "Sound/Clip/animCoin", "Sound/Clip/animFiveOfKind", "Sound/Clip/animMegaWin",
                  "Sound/Clip/animSuperWin"});
        MakeMachine();
        GameObject* root = GameObject::Create("WinAnimRoot");
        // Both offsets are deliberately nonzero so the first frame has something to correct: the
        // root returns to the origin, while the holder's own offset of 40 is kept as startPos
        // before the holder is zeroed too.
        root->localPosition = {30, 20, 0};
        root->SetActive(false);
        GameObject* holder = GameObject::Create("WinAnim", root);
        holder->localPosition = {0, 40, 0};
        wa = holder->AddComponent<WinAnimController>();
        wa->txtWin = GameObject::Create("txtWin", holder)->AddComponent<Text>();
        wa->fiveKindAnim = GameObject::Create("FiveOfAKind", holder);
        for (const char* name : {"BigWin", "MegaWin", "SuperWin"}) wa->winAnims.push_back(GameObject::Create(name, holder));
        wa->psCoin = GameObject::Create("psCoin", holder)->AddComponent<ParticleEffect>();
        // Activation comes after all the fields are assigned, since the first frame already hides
        // the text, the banners and the five-of-a-kind object.
        root->SetActive(true);
        engine().RunFrames(1);
    }
    // The machine pays a spin: its win, its wins list, then the celebration.
    void Pay(int64_t win, std::vector<SpinWinLine> wins = {}) {
        // State, amount and win list have to be in place before StartWinAnim, which shows the
        // amount at once, without waiting for a frame.
        mc->_spinStates = SpinStates::ShowFreeSpinWinAndRewardTransitions;
        mc->WinCoinsNow = win;
        mc->WinResultList = std::move(wins);
        wa->StartWinAnim();
    }
    bool Running() const { return wa->IsRunning("DoStartWinAnim"); }
    // Which banner shows: -1 none, 0..2 the tier.
    int Banner() const {
        // A second active banner turns the result into 9, which is no tier, so overlapping banners
        // fail a comparison instead of passing as one of them. With banners 0 and 1 both active,
        // shown goes from -1 to 0 to 9.
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (wa->winAnims[size_t(i)]->activeSelf()) shown = shown == -1 ? i : 9;
        return shown;
    }
    // The banner shown after each frame, for `frames` frames.
    std::vector<int> BannerTimeline(int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            engine().RunFrames(1);
            out.push_back(Running() ? Banner() : -9);
        }
        return out;
    }
    // Frames at which the timeline changes value, with the new value.
    static std::vector<std::pair<int, int>> Changes(const std::vector<int>& timeline) {
        std::vector<std::pair<int, int>> out;
        // Starting from -1 means a timeline that opens with nothing shown yields no entry for
        // that. Frames count from 1, because a sample is taken after its frame ran: -1, -1, 0
        // gives the single pair (3, 0).
        int last = -1;
        for (size_t i = 0; i < timeline.size(); ++i)
            if (timeline[i] != last) out.emplace_back(int(i + 1), last = timeline[i]);
        return out;
    }

    WinAnimController* wa = nullptr;
};

TEST_F(WinAnimControllerTest, FirstFrameSetsTheRestingPointAndHidesEverything) {
    EXPECT_EQ(wa->mc, mc);
    EXPECT_EQ(wa->gameObject->parent()->localPosition, Vector3(0, 0, 0));
    EXPECT_EQ(wa->startPos, Vector3(0, 40, 0));
    EXPECT_EQ(wa->gameObject->localPosition, Vector3(0, 0, 0));
    EXPECT_FALSE(wa->txtWin->gameObject->activeSelf());
    EXPECT_FALSE(wa->fiveKindAnim->activeSelf());
    EXPECT_EQ(Banner(), -1);
    EXPECT_EQ(wa->animIndex, -1);
}

TEST_F(WinAnimControllerTest, TiersStartAtEightFifteenAndTwentyTimesTheBet) {
    struct Case {
        int64_t win, bet;
        int tier;
    };
    // The pairs sit on both sides of each threshold: at a bet of 100, 799 has no tier and 800 has
    // tier 0. A zero bet must give -1, although 0 is not below eight times 0.
    const Case cases[] = {{0, 100, -1},    {799, 100, -1}, {800, 100, 0},   {1499, 100, 0}, {1500, 100, 1},
                          {1999, 100, 1},  {2000, 100, 2}, {99999, 100, 2}, {0, 0, -1},     {8, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(WinAnimController::TierOf(c.win, c.bet), c.tier) << c.win << " on " << c.bet;
}

// Frames are 1/60 s: the amount holds 1.8 s (108 frames), each tier 2 s (120), the last pause 0.5 s (30).
TEST_F(WinAnimControllerTest, BigWinBannersFollowEachOtherTwoSecondsEach) {
    struct Case {
        int64_t win;
        std::vector<std::pair<int, int>> changes;  // frame -> banner shown (-9: the dispatcher was called)
    };
    // For 1500, tier 0 appears at 108, tier 1 at 108 + 120 = 228, the banner hides at 348 and the
    // routine ends at 378. Below 800 there is just 108 + 30 = 138.
    const std::vector<Case> cases = {
        {799, {{138, -9}}},
        {800, {{108, 0}, {228, -1}, {258, -9}}},
        {1500, {{108, 0}, {228, 1}, {348, -1}, {378, -9}}},
        {2000, {{108, 0}, {228, 1}, {348, 2}, {468, -1}, {498, -9}}},
    };
    for (const Case& c : cases) {
        // The cases share one controller, so each run of 520 frames must outlast its celebration;
        // the longest ends at 498.
        Pay(c.win, {LineWin(CardType::A1, 3, {1, 1, 1, 1, 1})});
        EXPECT_EQ(Changes(BannerTimeline(520)), c.changes) << "win " << c.win;
    }
    // Totals over all four cases: three wins reach the first tier, two the second and one the
    // third, since a higher win also passes through the lower tiers.
    EXPECT_EQ(Plays("Sound/Clip/animCoin"), 3);
    EXPECT_EQ(Plays("Sound/Clip/animMegaWin"), 2);
    EXPECT_EQ(Plays("Sound/Clip/animSuperWin"), 1);
}

TEST_F(WinAnimControllerTest, BannersSlideAndShrinkIntoTheirRestingPoint) {
    Pay(2000, {LineWin(CardType::A1, 3, {1, 1, 1, 1, 1})});
    engine().RunFrames(108);
    GameObject* big = wa->winAnims[0];
    EXPECT_EQ(big->position(), wa->startPos);
    EXPECT_EQ(big->localScale, Vector3(5, 5, 5));
    engine().RunFrames(24);  // shrink 0.2 s, shake 0.2 s
    EXPECT_EQ(big->localScale, Vector3(1, 1, 1));
    // 108 + 24 + 96 = 228, the frame at which the second banner takes over, placed 1500 to the
    // left before its slide of 18 frames.
    engine().RunFrames(96);
    GameObject* mega = wa->winAnims[1];
    EXPECT_FALSE(big->activeSelf());
    EXPECT_EQ(mega->position(), wa->startPos - Vector3(1500, 0, 0));
    engine().RunFrames(18);
    EXPECT_EQ(mega->position(), wa->startPos);
    // This ends 126 frames after the banner appeared, six past its 120-frame turn, so the check
    // reads its position and not whether it is still shown.
    engine().RunFrames(90 + 18);  // 1.8 s on, it slides out to the right
    EXPECT_EQ(mega->position(), wa->startPos + Vector3(1500, 0, 0));
}

TEST_F(WinAnimControllerTest, TheAmountRisesAndFadesWithinItsTime) {
    Pay(123456, {LineWin(CardType::A1, 3, {1, 1, 1, 1, 1})});
    Text* amount = wa->txtWin;
    EXPECT_TRUE(amount->gameObject->activeSelf());
    EXPECT_EQ(amount->text, "123,456");
    EXPECT_EQ(amount->gameObject->localScale, Vector3(5, 5, 5));
    EXPECT_EQ(amount->gameObject->localPosition, Vector3(0, 500, 0));
    EXPECT_EQ(Plays("Sound/Clip/animWinText"), 1);
    engine().RunFrames(18);
    EXPECT_EQ(amount->gameObject->localScale, Vector3(1, 1, 1));
    EXPECT_EQ(amount->gameObject->localPosition, Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(amount->color.a, 1.0f);
    engine().RunFrames(90);  // 1.3 s + 0.5 s
    EXPECT_FLOAT_EQ(amount->color.a, 0.0f);
}

TEST_F(WinAnimControllerTest, NoWinReachesTheDispatcherAfterHalfASecondWithNothingShown) {
    LogCapture log;
    Pay(0);
    EXPECT_FALSE(wa->txtWin->gameObject->activeSelf());
    // Without a win the 108 frames of the amount are skipped and just the closing 30-frame pause
    // remains.
    EXPECT_EQ(Changes(BannerTimeline(40)), (std::vector<std::pair<int, int>>{{30, -9}}));
    EXPECT_FALSE(wa->fiveKindAnim->activeSelf());
    EXPECT_EQ(mc->totalWinCount, 0);
    // This scene has no dispatcher: the spin goes on all the same, and the log says why.
    EXPECT_TRUE(log.Contains("no SpecialRewardController"));
}

TEST_F(WinAnimControllerTest, FiveBonusSymbolsWithoutACoinWinStillShowFiveOfAKind) {
    Pay(0, {SpecialWin(CardType::Bonus, 5)});
    GameObject* five = wa->fiveKindAnim;
    EXPECT_TRUE(five->activeSelf());
    EXPECT_EQ(five->position(), wa->startPos - Vector3(1500, 0, 0));
    engine().RunFrames(18);
    EXPECT_EQ(five->position(), wa->startPos);
    // Frame 119 is the last one on which the object shows. Frame 120 hides it and plays its sound,
    // and the usual 30-frame pause follows.
    engine().RunFrames(119 - 18);
    EXPECT_TRUE(five->activeSelf());
    EXPECT_EQ(Plays("Sound/Clip/animFiveOfKind"), 0);
    engine().RunFrames(1);
    EXPECT_FALSE(five->activeSelf());
    EXPECT_EQ(Plays("Sound/Clip/animFiveOfKind"), 1);
    EXPECT_EQ(FramesUntil([&] { return !Running(); }), 30);
}

TEST_F(WinAnimControllerTest, TheWinningSpinCountRisesOncePerSpinWithACoinWin) {
    // Three winning lines in one spin must add one to the count, not three. The later bonus result
    // without coins adds nothing.
    Pay(500, {LineWin(CardType::A1, 3, {1, 1, 1, 1, 1}), LineWin(CardType::A2, 3, {0, 0, 0, 0, 0}),
              LineWin(CardType::A3, 3, {2, 2, 2, 2, 2})});
    engine().RunFor(3);
    EXPECT_EQ(mc->totalWinCount, 1);
    Pay(0, {SpecialWin(CardType::Bonus, 3)});
    engine().RunFor(3);
    EXPECT_EQ(mc->totalWinCount, 1);
    Pay(40, {LineWin(CardType::B1, 3, {1, 1, 1, 1, 1})});
    engine().RunFor(3);
    EXPECT_EQ(mc->totalWinCount, 2);
}

TEST_F(WinAnimControllerTest, ACellOfSeveralLinesGetsOneHighlight) {
    GameObject* highlight = GameObject::Create("WinCell", Templates());
    mc->winCellAnim = highlight;
    // The lines cover 3 + 2 cells, but the second lies wholly on the first, leaving three distinct
    // cells in columns 0 to 2. The scatter result adds none here. Line row 1 corresponds to index
    // 2 in a column's card list.
    Pay(300, {LineWin(CardType::A1, 3, {1, 1, 1, 1, 1}), LineWin(CardType::A1, 2, {1, 1, 0, 0, 0}),
              SpecialWin(CardType::Scatter, 3)});
    ASSERT_EQ(wa->listWinCellAnim.size(), 3u);
    for (int c = 0; c < 3; ++c) {
        GameObject* card = mc->AllCardsList[size_t(c)][2]->gameObject;
        EXPECT_EQ(wa->listWinCellAnim[size_t(c)]->parent(), card);
        EXPECT_EQ(card->childCount(), 1);
        EXPECT_TRUE(wa->listWinCellAnim[size_t(c)]->activeSelf());
    }
    // Handles are taken before the spin starts because the list is emptied at once, while the
    // objects themselves are checked as gone after the next frame.
    std::vector<Handle<GameObject>> made(wa->listWinCellAnim.begin(), wa->listWinCellAnim.end());
    mc->Dele_OnSpinStart.Raise();
    EXPECT_TRUE(wa->listWinCellAnim.empty());
    engine().RunFrames(1);
    for (auto& h : made) EXPECT_FALSE(h);
}

TEST_F(WinAnimControllerTest, ATierOfTheLastSpinNeverShowsOnTheNext) {
    Pay(2000, {LineWin(CardType::A1, 3, {1, 1, 1, 1, 1})});
    engine().RunFor(9);
    // The index keeps its last tier after the celebration ends, so the next start must reset it to
    // -1; otherwise a spin without a win could show an old banner.
    EXPECT_EQ(wa->animIndex, 2);
    Pay(0);
    EXPECT_EQ(wa->animIndex, -1);
    EXPECT_EQ(Changes(BannerTimeline(40)), (std::vector<std::pair<int, int>>{{30, -9}}));
}

}  // namespace
