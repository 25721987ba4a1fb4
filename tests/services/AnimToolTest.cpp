// The animation toolkit: counters, coin flights, panel moves, the board walk and the games' moves, to the
// frame (headless frames are 1/60 s; a tween started between frames first moves in the next one).
#include <cmath>

#include "ServicesFixture.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "services/MyExtension.h"
#include "services/AnimTool.h"

// Runs the toolkit's animations on a small scene and checks values and callbacks at exact frames.
// SetUp puts the AnimTool on a root object and gives it a template of five coins; most tests then
// create their own objects under that root, start one animation and step the engine. Expected
// times are durations turned into frames, so 0.3 s is 18 frames. Callbacks count their calls or
// note the frame they came in, which shows both that they came once and that they came on time.
// Tests that depend on chance feed the random source first.
class AnimToolTest : public ServicesTest {
protected:
    // The base goes first, as the objects are created in the scene it prepares. The five coins
    // made here are the upper limit for one flight, which the coin count test relies on.
    void SetUp() override {
        ServicesTest::SetUp();
        ui = GameObject::Create("SharedUI");
        tool = ui->AddComponent<AnimTool>();
        coins = GameObject::CreateTemplate("Coins");
        for (int i = 0; i < 5; ++i) GameObject::Create("Coin" + std::to_string(i), coins.get())->AddComponent<Image>();
        // The tool gets a plain pointer; the fixture's unique_ptr stays the owner.
        tool->coinGroup = coins.get();
    }
    // The template is released after the base teardown, so coinGroup still points to a living
    // object while that runs.
    void TearDown() override {
        ServicesTest::TearDown();
        coins.reset();
    }

    Text* MakeText(const std::string& shown) { return ServicesTest::MakeText(shown, ui); }
    // The coin group copies flying under an object.
    static std::vector<GameObject*> CopiesUnder(GameObject* parent) {
        // Only direct children are looked at, and the pointers are good only until the copies are
        // destroyed at the end of their flight.
        std::vector<GameObject*> out;
        for (auto& child : parent->children())
            if (child->name == "Coins(Clone)") out.push_back(child.get());
        return out;
    }
    // The index in the result is the number of the square. Each square has its own x, so a cat on
    // the wrong square is noticed: square 14 is at (140, 2, 0) and square 27 at (270, 0, 0).
    std::vector<GameObject*> Board(int squares) {
        std::vector<GameObject*> out;
        for (int i = 0; i < squares; ++i) {
            GameObject* g = GameObject::Create("Square" + std::to_string(i), ui);
            g->localPosition = {float(i * 10), float(i % 3), 0};
            out.push_back(g);
        }
        return out;
    }

    GameObject* ui = nullptr;
    AnimTool* tool = nullptr;
    std::unique_ptr<GameObject> coins;
};

// ---- counters -----------------------------------------------------------------------------------

TEST_F(AnimToolTest, CounterShowsEveryStepOfTwentyFiveThenTheEndValue) {
    Text* label = MakeText("1,000");
    int calls = 0;
    // The step is (2000 - 1000) / 25 = 40, so the last value before the end is 1000 + 24 * 40 =
    // 1,960.
    tool->ChangeValue(label, 2000, 25, [&] { ++calls; });
    std::vector<std::string> expected;
    // The loop stops short of 2000 because the end value is shown together with the callback, one
    // step after 1,960.
    for (int v = 1000; v < 2000; v += 40) expected.push_back(MyExtension::ToStringN0(v));
    expected.push_back("2,000");
    EXPECT_EQ(expected.front(), "1,000");
    EXPECT_EQ(expected[1], "1,040");
    EXPECT_EQ(expected[24], "1,960");
    // 25 values 0.05 s apart, then the end: 1.25 s in all.
    EXPECT_EQ(Watch(label, 74), std::vector<std::string>(expected.begin(), expected.end() - 1));
    EXPECT_EQ(calls, 0);
    engine().RunFrames(1);
    EXPECT_EQ(label->text, "2,000");
    EXPECT_EQ(calls, 1);
    // A further second shows that the callback is not repeated once the count is over.
    engine().RunFor(1.0f);
    EXPECT_EQ(calls, 1);
}

// Each row starts a count on a fresh text and checks the first step and the end. The step may be a
// fraction, and the shown value is rounded: 123456789 / 25 = 4938271.56 gives 4,938,272. The end
// value has to be exact, even where a double could not hold it.
TEST_F(AnimToolTest, CounterCases) {
    struct Case {
        const char* shown;
        int64_t end;
        int times;
        const char* second;  // the value after the first step
        const char* last;
    };
    const Case cases[] = {
        {"0", 123456789, 25, "4,938,272", "123,456,789"},       // every digit of the end value
        {"WIN 1,000", 2000, 25, "WIN 1,040", "WIN 2,000"},      // the first word stays in front
        {"2,000", 1000, 4, "1,750", "1,000"},                   // counting down
        {"", 100, 4, "25", "100"},                              // nothing shown yet counts from 0
        {"0", 9007199254740993, 2, "4,503,599,627,370,496", "9,007,199,254,740,993"},  // beyond a double's digits
        {"10", 0, 3, "7", "0"},                                 // 6.67 rounds to 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Text* label = MakeText(c.shown);
        tool->ChangeValue(label, c.end, c.times);
        // A step takes 3 frames, so 25 steps need 75; the extra frame makes sure the end value is
        // seen.
        auto shown = Watch(label, c.times * 3 + 1);
        // Stops the test here if the text did not change, since the next line reads the second
        // entry.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1], c.second);
        EXPECT_EQ(shown.back(), c.last);
    }
}

TEST_F(AnimToolTest, CounterOnATextWithoutANumberLogsAndCountsFromZero) {
    Text* label = MakeText("abc");
    LogCapture log;
    tool->ChangeValue(label, 50, 5);
    EXPECT_TRUE(log.Contains("cannot read a number"));
    // Five steps of 3 frames and one to spare. The count goes on to its end value in spite of the
    // logged problem.
    EXPECT_EQ(Watch(label, 16).back(), "50");
}

TEST_F(AnimToolTest, CounterStopsSilentlyWhenTheTextIsGone) {
    Text* label = MakeText("0");
    int calls = 0;
    tool->ChangeValue(label, 1000, 25, [&] { ++calls; });
    engine().RunFrames(10);
    // The count is 10 frames into its 75. The 2 s that follow would be enough to finish it, so
    // zero calls means it ended along with the text.
    Object::Destroy(label->gameObject);
    engine().RunFor(2.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimToolTest, NewCountOnTheSameTextReplacesTheRunningOne) {
    Text* label = MakeText("0");
    int firstCalls = 0, secondCalls = 0;
    tool->ChangeValue(label, 1000, 25, [&] { ++firstCalls; });
    engine().RunFrames(10);
    // The first count shows about 120 by now (three steps of 40), and the second goes on from the
    // number in the text. Its steps are then about 195 and pass from 901 to 1,096, so a "1,000" in
    // the list could only come from the first count.
    tool->ChangeValue(label, 5000, 25, [&] { ++secondCalls; });
    auto shown = Watch(label, 90);
    EXPECT_EQ(shown.back(), "5,000");
    for (auto& s : shown) EXPECT_NE(s, "1,000");
    // A replaced count drops its callback instead of calling it early.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    // Counts on other texts run side by side.
    Text* a = MakeText("0");
    Text* b = MakeText("0");
    tool->ChangeValue(a, 10, 5);
    tool->ChangeValue(b, 20, 5);
    engine().RunFor(0.5f);
    EXPECT_EQ(a->text, "10");
    EXPECT_EQ(b->text, "20");
}

TEST_F(AnimToolTest, CircleFillRunsOnFixedStepsAndEndsExactly) {
    auto* img = GameObject::Create("Ring", ui)->AddComponent<Image>();
    img->type = Image::Type::Filled;
    // Any value other than the start value will do; it makes the jump to 0 visible.
    img->fillAmount = 0.9f;
    // The arguments after the image are end, duration, start and delay: 15 frames of waiting, then
    // 30 of filling.
    tool->CircleFill(img, 1.0f, 0.5f, 0.0f, 0.25f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.0f);  // the start value at once
    engine().RunFrames(15);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.0f);  // the delay
    engine().RunFrames(15);
    // Half of the filling time has passed. The tolerance is there because the fill advances on
    // fixed steps, which need not fall on the frames.
    EXPECT_NEAR(img->fillAmount, 0.5f, 0.04f);
    engine().RunFrames(14);
    EXPECT_LT(img->fillAmount, 1.0f);
    engine().RunFrames(2);
    EXPECT_EQ(img->fillAmount, 1.0f);
    // Without a start value the fill goes on from where it is.
    tool->CircleFill(img, 0.5f, 0.25f);
    engine().RunFrames(16);
    EXPECT_EQ(img->fillAmount, 0.5f);
}

// ---- coins --------------------------------------------------------------------------------------

TEST_F(AnimToolTest, CoinsFlyToTheCoinBoxAndTheRewardIsHandedOverAfterTwoSeconds) {
    GameObject* box = GameObject::Create("CoinBox", ui);
    box->localPosition = {300, 320, 0};
    AddClip("Sound/Clip/animCoin", 1.0f);
    int calls = 0;
    // The target is zero, yet the coins are expected at (300, 320): a zero target sends them to
    // the object named CoinBox.
    tool->CoinCollect({0, -200, 0}, Vector3::zero(), 3, [&] { ++calls; });
    auto copies = CopiesUnder(ui);
    ASSERT_EQ(copies.size(), 1u);
    GameObject* group = copies[0];
    int shown = 0;
    for (auto& coin : group->children()) shown += coin->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    // One sound for the whole flight, not one for each coin.
    EXPECT_EQ(Recording().CountPlays("Sound/Clip/animCoin"), 1);
    // Each coin starts within the spread around the start point.
    for (int i = 0; i < 3; ++i) {
        Vector3 p = group->GetChild(i)->position();
        EXPECT_LE(std::fabs(p.x - 0), AnimTool::kWorldUnit);
        EXPECT_LE(std::fabs(p.y + 200), 0.5f * AnimTool::kWorldUnit);
    }
    // The handle turns false when the group is destroyed, where the plain pointer would be left
    // dangling.
    Handle<GameObject> copy(group);
    // The coins have arrived by 1.9 s, but the reward waits for the full 2 s, when the group is
    // removed too.
    engine().RunFor(1.9f);
    for (int i = 0; i < 3; ++i) {
        GameObject* coin = group->GetChild(i);
        EXPECT_FALSE(coin->activeSelf()) << i;  // arrived and gone
        EXPECT_NEAR(coin->position().x, 300, 0.01f);
        EXPECT_NEAR(coin->position().y, 320, 0.01f);
    }
    EXPECT_EQ(calls, 0);
    engine().RunFor(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(copy);
}

TEST_F(AnimToolTest, CoinCountIsLimitedToTheTemplateAndZeroStillCallsBack) {
    struct Case {
        int asked;
        int flying;
    };
    // The number asked for is held between 0 and the five coins of the template: 10 becomes 5 and
    // -3 becomes 0. Even with no coin to show, a copy is made and the callback comes after 2 s, so
    // a caller waiting for it is not left hanging.
    for (Case c : {Case{10, 5}, Case{0, 0}, Case{-3, 0}, Case{5, 5}}) {
        SCOPED_TRACE(c.asked);
        int calls = 0;
        tool->CoinCollect({0, 0, 0}, {200, 200, 0}, c.asked, [&] { ++calls; });
        auto copies = CopiesUnder(ui);
        ASSERT_EQ(copies.size(), 1u);
        int shown = 0;
        for (auto& coin : copies[0]->children()) shown += coin->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.flying);
        engine().RunFor(2.0f);
        EXPECT_EQ(calls, 1);
        // The next round expects exactly one copy, so this flight's group has to be gone by now.
        EXPECT_TRUE(CopiesUnder(ui).empty());
    }
}

TEST_F(AnimToolTest, CoinsFlyOnTheStoreCanvasWithTheGivenPicture) {
    GameObject* canvas = GameObject::Create("Canvas");
    // With this panel under a Canvas, the coins are put under the Canvas and not under the
    // toolkit, even while the panel is inactive.
    GameObject* store = GameObject::Create("UIShopPanel", canvas);
    store->SetActive(false);  // the store is closed most of the time
    auto picture = std::make_shared<Sprite>("gem", 4, 4);
    tool->CoinCollect({0, 0, 0}, {100, 0, 0}, 2, nullptr, 0.0f, picture);
    auto copies = CopiesUnder(canvas);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(CopiesUnder(ui).empty());
    // The picture is set on all five coins of the copy, not just on the two that fly.
    for (auto& coin : copies[0]->children()) EXPECT_EQ(coin->GetComponent<Image>()->sprite, picture);
    // No spread: every coin starts on the start point, in front of the canvas.
    EXPECT_EQ(copies[0]->GetChild(0)->position(), Vector3(0, 0, 100));
}

TEST_F(AnimToolTest, CoinLeavesAboveOrBelowTheStraightLine) {
    // The values have to be pushed in the order they are drawn. The first three are used while
    // CoinCollect sets the coin up, the other two when the coin leaves.
    ScriptedRandom& rnd = Random::ScriptPresentation();
    rnd.PushFloat(0);     // a: no spread
    rnd.PushFloat(0);     // b
    rnd.PushFloat(0.1f);  // the shake of its scale
    tool->CoinCollect({0, 0, 0}, {1000, 0, 0}, 1, nullptr);
    rnd.PushFloat(1.0f);  // speed factor, once it leaves
    rnd.PushInt(0);       // upwards
    GameObject* coin = CopiesUnder(ui)[0]->GetChild(0);
    engine().RunFrames(3);
    // The straight line to the target has y = 0 throughout, so a height above 1 can only come from
    // the upward bend.
    EXPECT_GT(coin->position().y, 1.0f);
    EXPECT_GT(coin->position().x, 0.0f);
    // 10 world units: 50 frames of flight of which 35 are flown by hand at 20 canvas units a frame.
    engine().RunFrames(60);
    EXPECT_NEAR(coin->position().x, 1000, 0.01f);
}

// ---- panels -------------------------------------------------------------------------------------

TEST_F(AnimToolTest, ScaleOpenGrowsFromEightyPercentOrFromNothingAfterADelay) {
    AddClip("Sound/Clip/panelShow", 0.5f);
    GameObject* panel = GameObject::Create("Panel", ui);
    panel->SetActive(false);
    tool->ScaleOpen(panel, 0, true);
    EXPECT_TRUE(panel->activeSelf());
    // Without a delay the panel is visible at once and starts at 0.8. With one, as for the second
    // panel below, it waits at scale 0 so that it does not show early.
    EXPECT_FLOAT_EQ(panel->localScale.x, 0.8f);
    EXPECT_EQ(Recording().CountPlays("Sound/Clip/panelShow"), 1);
    engine().RunFrames(15);
    EXPECT_GT(panel->localScale.x, 1.0f);  // the overshoot
    engine().RunFrames(15);
    EXPECT_FLOAT_EQ(panel->localScale.x, 1.0f);

    GameObject* later = GameObject::Create("Later", ui);
    tool->ScaleOpen(later, 0.2f, false);
    EXPECT_FLOAT_EQ(later->localScale.x, 0.0f);
    // 12 frames are the 0.2 s delay, and nothing may grow before it is over. The 30 frames after
    // it cover the whole growth.
    engine().RunFrames(12);
    EXPECT_FLOAT_EQ(later->localScale.x, 0.0f);
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(later->localScale.x, 1.0f);
    // Still one play, from the first panel: the last argument switches the sound.
    EXPECT_EQ(Recording().CountPlays("Sound/Clip/panelShow"), 1);
}

TEST_F(AnimToolTest, ScaleCloseShrinksHidesAndResets) {
    GameObject* panel = GameObject::Create("Panel", ui);
    int ends = 0;
    tool->ScaleCloseEndCall(panel, 0.1f, [&] { ++ends; });
    // 6 frames of delay and 17 of the 18 that the shrinking takes. The next frame hides the panel
    // and makes the call.
    engine().RunFrames(6 + 17);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_LT(panel->localScale.x, 0.5f);
    engine().RunFrames(1);
    EXPECT_FALSE(panel->activeSelf());
    // The scale is set back once the panel is hidden, or a later plain SetActive(true) would show
    // it at almost no size.
    EXPECT_FLOAT_EQ(panel->localScale.x, 1.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimToolTest, ScaleShowMakesOneBackdropAndDimsIt) {
    GameObject* panel = GameObject::Create("Panel", ui);
    GameObject::Create("Title", panel);
    panel->SetActive(false);
    tool->ScaleShow(panel, true);
    // The second call has to find the backdrop made by the first. The count of 2 below is the
    // title and one backdrop.
    tool->ScaleShow(panel, true);
    ASSERT_EQ(panel->childCount(), 2);
    // The backdrop is put in front of the title in the child order, although it was created later.
    GameObject* backdrop = panel->GetChild(0);
    EXPECT_EQ(backdrop->name, "mask");
    EXPECT_EQ(backdrop->size, Vector2(1280, 960));
    Image* shade = backdrop->GetComponent<Image>();
    ASSERT_NE(shade, nullptr);
    EXPECT_FLOAT_EQ(shade->color.a, 0.0f);
    engine().RunFor(0.6f);
    EXPECT_EQ(shade->color, Color(0, 0, 0, 0.75f));
    EXPECT_FLOAT_EQ(panel->localScale.x, 1.0f);

    tool->ScaleShow(panel, false);
    engine().RunFor(0.3f);
    EXPECT_FALSE(panel->activeSelf());
    // The shade is cleared on closing, so the next opening can dim from nothing again; the
    // backdrop itself is kept.
    EXPECT_FLOAT_EQ(shade->color.a, 0.0f);
    EXPECT_EQ(panel->childCount(), 2);
    // A first child already called "...Mask..." serves as the backdrop.
    GameObject* other = GameObject::Create("Other", ui);
    GameObject::Create("BigMask", other);
    tool->ScaleShow(other, true);
    EXPECT_EQ(other->childCount(), 1);
    // The child was created without an Image, so ScaleShow adds one to have something to dim.
    EXPECT_NE(other->GetChild(0)->GetComponent<Image>(), nullptr);
}

TEST_F(AnimToolTest, MoveOpenAndMoveClose) {
    GameObject* panel = GameObject::Create("Panel", ui);
    panel->localPosition = {5, 5, 0};
    panel->SetActive(false);
    int opened = 0;
    tool->MoveOpen(panel, {3000, 0, 0}, {0, 0, 0}, Ease::OutBack, [&] { ++opened; }, false);
    EXPECT_TRUE(panel->activeSelf());
    // The panel jumps from (5, 5) to the given start at once, before a frame has run.
    EXPECT_EQ(panel->localPosition, Vector3(3000, 0, 0));
    // The move takes 0.3 s, which is 18 frames; one frame earlier the callback must not have come.
    engine().RunFrames(17);
    EXPECT_EQ(opened, 0);
    engine().RunFrames(1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(panel->localPosition, Vector3(0, 0, 0));
    // The last argument of MoveOpen was false, so no sound at all may have been recorded.
    EXPECT_TRUE(Recording().Entries().empty());

    // The last argument is a delay: the panel stays in place for 0.5 s and then leaves within 0.3
    // s.
    tool->MoveClose(panel, {0, -900, 0}, 0.5f);
    engine().RunFor(0.5f);
    EXPECT_EQ(panel->localPosition, Vector3(0, 0, 0));
    engine().RunFor(0.3f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->localPosition, Vector3(0, 0, 0));  // back where it stood when asked to close
}

TEST_F(AnimToolTest, MoveWorldOpenWaitsHalfASecondAndTakesOne) {
    GameObject* panel = GameObject::Create("Panel", ui);
    int opened = 0;
    tool->MoveWorldOpen(panel, {-500, 0, 0}, {100, 50, 0}, Ease::Linear, [&] { ++opened; }, false);
    engine().RunFor(0.5f);
    EXPECT_EQ(panel->position(), Vector3(-500, 0, 0));
    engine().RunFor(0.5f);
    // Half of the one second move: -500 + 600 / 2 = -200.
    EXPECT_NEAR(panel->position().x, -200, 0.5f);
    engine().RunFor(0.5f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(panel->position(), Vector3(100, 50, 0));
}

TEST_F(AnimToolTest, MaskStartsHiddenFadesInAsTheToolkitsFirstChildAndOut) {
    GameObject::Create("Other", ui);
    GameObject* m = GameObject::Create("Mask", GameObject::Create("Elsewhere"));
    tool->mask = m->AddComponent<Image>();
    // The toolkit hides the mask within its first frame, so one has to run before ShowMask is
    // tried.
    engine().RunFrames(1);
    EXPECT_FALSE(m->activeSelf());
    tool->ShowMask(true, nullptr);
    EXPECT_TRUE(m->activeSelf());
    // ShowMask takes the mask from its old parent and puts it ahead of Other, which was there
    // before it.
    EXPECT_EQ(ui->GetChild(0), m);
    engine().RunFor(0.5f);
    EXPECT_FLOAT_EQ(tool->mask->color.a, 0.8f);
    tool->ShowMask(false, nullptr);
    engine().RunFor(0.2f);
    // Fading out takes 0.2 s, against at most 0.5 s for fading in, and ends by hiding the object.
    EXPECT_FALSE(m->activeSelf());
    EXPECT_FLOAT_EQ(tool->mask->color.a, 0.0f);
}

TEST_F(AnimToolTest, SmallHelpersForObjects) {
    GameObject* g = GameObject::Create("Thing", ui);
    g->localPosition = {7, 8, 9};
    tool->InitObjTransform(g);
    EXPECT_EQ(g->localPosition, Vector3::zero());
    EXPECT_FALSE(g->activeSelf());

    g->SetActive(true);
    tool->DelaySetUnVisible(g, 0.5f);
    // 0.5 s is 30 frames, so the object is still visible after 29.
    engine().RunFrames(29);
    EXPECT_TRUE(g->activeSelf());
    engine().RunFrames(1);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(AnimToolTest, CreateAnimCopiesUnderTheMessagePanelAndRemovesTheCopyLater) {
    {
        LogCapture log;
        // A missing template is reported and gives a null result, which callers have to expect.
        EXPECT_EQ(tool->CreateAnim(nullptr, nullptr, {}, true, 1), nullptr);
        EXPECT_TRUE(log.Contains("AnimTool::CreateAnim: objAnim is missing"));
    }
    auto flash = GameObject::CreateTemplate("Flash");
    GameObject* copy = tool->CreateAnim(flash.get(), nullptr, {10, 20, 0}, true, 1.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), ui);  // no message panel: the toolkit holds it
    EXPECT_EQ(copy->localPosition, Vector3(10, 20, 0));

    // An object named TipPanel exists from here on, so the next copy goes under it. The first copy
    // stays where it is.
    GameObject* tips = GameObject::Create("TipPanel");
    GameObject* onTips = tool->CreateAnim(flash.get(), nullptr, {30, 40, 0}, false, 0.5f);
    EXPECT_EQ(onTips->parent(), tips);
    // With the flag false the position is checked in world space, with true, as above, in the
    // parent's space.
    EXPECT_EQ(onTips->position(), Vector3(30, 40, 0));
    // Each copy is removed after its own time, the second at 0.5 s and the first at 1 s. Handles
    // can still be asked after that.
    Handle<GameObject> first(copy), second(onTips);
    engine().RunFor(0.5f);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    engine().RunFor(0.5f);
    EXPECT_FALSE(first);
}

// ---- board walk ---------------------------------------------------------------------------------

TEST_F(AnimToolTest, NorStepGoesTwoSquaresBelowFifteenAndFourFromThere) {
    struct Case {
        int from;
        int to;
    };
    auto board = Board(28);
    GameObject* cat = GameObject::Create("Cat", ui);
    // The switch lies between 12 and 13: two squares on from 12 is 14, while from 13 it would be
    // 15, so that walk goes on to 17. Both kinds take the same 24 frames.
    for (Case c : {Case{0, 2}, Case{12, 14}, Case{13, 17}, Case{20, 24}}) {
        SCOPED_TRACE(c.from);
        int ends = 0;
        tool->NorStep(board, cat, c.from, [&] { ++ends; });
        EXPECT_FLOAT_EQ(cat->localEulerAngles.y, 180.0f);
        engine().RunFrames(23);
        EXPECT_EQ(ends, 0);
        engine().RunFrames(1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(cat->position(), board[size_t(c.to)]->position());
    }
}

TEST_F(AnimToolTest, WalkOffTheBoardIsRefused) {
    auto board = Board(20);
    GameObject* cat = GameObject::Create("Cat", ui);
    LogCapture log;
    int ends = 0;
    // From 18 the walk would be four squares, to 22, and this board ends at 19. The corner walk
    // below needs squares 26 and 27.
    tool->NorStep(board, cat, 18, [&] { ++ends; });
    tool->Step26To2(board, cat, nullptr, [&] { ++ends; });
    EXPECT_EQ(log.Count("the board has no square"), 2);
    engine().RunFor(3.0f);
    // A refused walk does not call its end, so a game that waits for EndCall has to pass a board
    // that is long enough.
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(cat->position(), Vector3::zero());
}

TEST_F(AnimToolTest, CornerWalkCallsTheEndOfTheLapOnSquareZero) {
    auto board = Board(28);
    GameObject* cat = GameObject::Create("Cat", ui);
    cat->localPosition = board[26]->localPosition;
    std::vector<std::pair<std::string, long long>> calls;
    // The frame numbers are compared as they are, without taking off a start, so no frame may be
    // run before this call.
    tool->Step26To2(board, cat, [&] { calls.push_back({"lap", Time::frameCount}); },
                    [&] { calls.push_back({"end", Time::frameCount}); });
    engine().RunFrames(24);
    // 24 frames are one leg, from 26 to 27; squares 0, 1 and 2 follow.
    EXPECT_EQ(cat->position(), board[27]->position());
    engine().RunFor(2.0f);
    ASSERT_EQ(calls.size(), 2u);
    // Four legs of 0.4 s: the lap ends after the second, the walk after the fourth.
    EXPECT_EQ(calls[0], std::make_pair(std::string("lap"), 48LL));
    EXPECT_EQ(calls[1], std::make_pair(std::string("end"), 96LL));
    EXPECT_EQ(cat->position(), board[2]->position());
}

TEST_F(AnimToolTest, BoardWalkLegTimings) {
    struct Case {
        const char* name;
        int endSquare;
        int frames;  // when EndCall comes
    };
    auto board = Board(28);
    for (Case c : {Case{"Step0To2", 2, 48}, Case{"Step12To14", 14, 114}, Case{"Step14To16", 16, 114}}) {
        SCOPED_TRACE(c.name);
        GameObject* cat = GameObject::Create("Cat", ui);
        // The cases share one engine run, so each is measured from its own start. A done of -1
        // would mean that the end was not called.
        long long start = Time::frameCount, done = -1;
        auto end = [&] { done = Time::frameCount - start; };
        std::string name = c.name;
        if (name == "Step0To2") tool->Step0To2(board, cat, end);
        if (name == "Step12To14") tool->Step12To14(board, cat, end);
        if (name == "Step14To16") tool->Step14To16(board, cat, end);
        // 3 s is 180 frames, more than the longest walk here, which takes 114.
        engine().RunFor(3.0f);
        EXPECT_EQ(done, c.frames);
        EXPECT_EQ(cat->position(), board[size_t(c.endSquare)]->position());
        // Each case has its own cat, removed at once so that nothing is carried over into the
        // next.
        Object::DestroyImmediate(cat);
    }
}

// ---- moves of particular games ------------------------------------------------------------------

TEST_F(AnimToolTest, ReverseCradTurnsToTheEdgeChangesFaceAndTurnsBack) {
    GameObject* card = GameObject::Create("Card", ui);
    std::vector<std::pair<std::string, float>> seen;
    // The callbacks note the angle at the moment they are called. The face has to change at 90
    // degrees, when the card is seen edge on, and the end comes when it is flat again.
    tool->ReverseCrad(card, [&] { seen.push_back({"face", card->localEulerAngles.y}); },
                      [&] { seen.push_back({"end", card->localEulerAngles.y}); });
    engine().RunFrames(18);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].second, 90.0f);
    engine().RunFrames(18);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[1].second, 0.0f);
}

TEST_F(AnimToolTest, FadingGoesWhiteCallsThenClearsAndHides) {
    auto* veil = GameObject::Create("Veil", ui)->AddComponent<Image>();
    veil->gameObject->SetActive(false);
    std::vector<long long> calls;
    tool->Fading(veil, [&] { calls.push_back(Time::frameCount); }, [&] { calls.push_back(Time::frameCount); }, 0.5f);
    EXPECT_TRUE(veil->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(veil->color.a, 0.0f);
    engine().RunFor(1.0f);
    EXPECT_EQ(veil->color, Color::white());
    engine().RunFor(1.5f);
    // The first call comes at 1 s, when the veil is fully white, and the second at 2.5 s, when it
    // is hidden again. Both are whole frame numbers counted from the start of the test.
    EXPECT_EQ(calls, (std::vector<long long>{60, 150}));
    EXPECT_FALSE(veil->gameObject->activeSelf());
}

TEST_F(AnimToolTest, BackgroundFadingSwapsTheTwoSets) {
    auto* nor = GameObject::Create("Nor", ui)->AddComponent<Image>();
    auto* free = GameObject::Create("Free", ui)->AddComponent<Image>();
    // The flag picks the set that ends up visible: false the second, true the first. The other set
    // keeps its white and loses only its alpha.
    tool->BackgroundFading({nor}, {free}, false);
    engine().RunFor(1.0f);
    EXPECT_EQ(nor->color, Color(1, 1, 1, 0));
    EXPECT_EQ(free->color, Color::white());
    tool->BackgroundFading({nor}, {free}, true);
    engine().RunFor(1.0f);
    EXPECT_EQ(nor->color, Color::white());
    EXPECT_EQ(free->color, Color(1, 1, 1, 0));
}

TEST_F(AnimToolTest, WildRotateGrowsTurnsTwiceAndShrinks) {
    AddClip("Sound/Clip/longWild", 2.0f);
    GameObject* wild = GameObject::Create("Wild", ui);
    tool->WildRotate(wild);
    EXPECT_EQ(Recording().CountPlays("Sound/Clip/longWild"), 1);
    engine().RunFor(0.3f);
    EXPECT_FLOAT_EQ(wild->localScale.x, 1.2f);
    // 1.15 s in, the turn is under way. It is complete at 1.5 s with 720 degrees, two full turns,
    // and only then may the scale go back from 1.2 to 1.
    engine().RunFor(0.85f);
    EXPECT_GT(wild->localEulerAngles.y, 0.0f);
    engine().RunFor(0.35f);
    EXPECT_FLOAT_EQ(wild->localEulerAngles.y, 720.0f);
    EXPECT_FLOAT_EQ(wild->localScale.x, 1.2f);
    engine().RunFor(0.6f);
    EXPECT_FLOAT_EQ(wild->localScale.x, 1.0f);
}

TEST_F(AnimToolTest, LightAnimationsCallAtTheirTimes) {
    GameObject* light = GameObject::Create("Light", ui);
    std::vector<long long> calls;
    tool->LightAnim(light, [&] { calls.push_back(Time::frameCount); }, [&] { calls.push_back(Time::frameCount); });
    EXPECT_FLOAT_EQ(light->localScale.x, 0.0f);
    engine().RunFor(1.0f);
    // The calls come at 0.5 s and 1 s, and the light is back at scale 0 by the second.
    EXPECT_EQ(calls, (std::vector<long long>{30, 60}));
    EXPECT_FLOAT_EQ(light->localScale.x, 0.0f);

    auto* off = GameObject::Create("Off", ui)->AddComponent<Image>();
    int ends = 0;
    tool->OffLightAnim(off->gameObject, [&] { ++ends; });
    engine().RunFor(0.5f);
    // The callback comes at 0.5 s; the final grey with no alpha is checked only a second later.
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(off->gameObject->localScale.x, 1.0f);
    engine().RunFor(1.0f);
    EXPECT_EQ(off->color, Color(0.5f, 0.5f, 0.5f, 0));
}

TEST_F(AnimToolTest, KeyMovesOfTheMultiRoundPick) {
    GameObject* key = GameObject::Create("Key", ui);
    tool->KeyShaking(key);
    // Start values outside what is expected, so the first frames replace them.
    float lowest = 90, highest = 0;
    for (int i = 0; i < 600; ++i) {
        engine().RunFrames(1);
        lowest = std::min(lowest, key->localEulerAngles.z);
        highest = std::max(highest, key->localEulerAngles.z);
    }
    // The two limits together keep the sway on one side. A swing below zero would fail here as a
    // negative angle, or below as one wrapped round to nearly 360.
    EXPECT_GE(lowest, 0.0f);
    EXPECT_GE(highest, 15.0f);
    EXPECT_LE(highest, 30.0f);
    EXPECT_TRUE(DOTween::IsTweening(key));  // still swaying after 10 s

    DOTween::Kill(key);  // the game stops the sway before the key moves
    int ends = 0;
    tool->KeyMove(key, [&] { ++ends; });
    engine().RunFor(1.0f);
    EXPECT_FLOAT_EQ(key->localScale.x, 1.2f);
    engine().RunFor(1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(key->localPosition, Vector3(-320, 0, 0));
    EXPECT_EQ(key->localEulerAngles, Vector3::zero());
    engine().RunFor(3.0f);
    // The endless sway is gone and the move has left no tween of its own on the key.
    EXPECT_FALSE(DOTween::IsTweening(key));

    // A swaying key that is destroyed simply stops.
    GameObject* other = GameObject::Create("Other", ui);
    tool->KeyShaking(other);
    engine().RunFor(1.5f);
    Object::Destroy(other);
    engine().RunFor(5.0f);
    // This counts the tweens of every object, so it also needs the first key to have come to rest.
    EXPECT_EQ(DOTween::ActiveCount(), 0);
}

TEST_F(AnimToolTest, RewardNumbersFallAndMove) {
    GameObject* number = GameObject::Create("Number", ui);
    ScriptedRandom& rnd = Random::ScriptPresentation();
    // The fall draws one whole number and uses it as the angle the number ends at, here 42
    // degrees.
    rnd.PushInt(42);
    tool->RewardNumFall(number);
    engine().RunFor(1.0f);
    EXPECT_FLOAT_EQ(number->localPosition.y, -960.0f);
    EXPECT_FLOAT_EQ(number->localEulerAngles.z, 42.0f);

    GameObject* moving = GameObject::Create("Moving", ui);
    // The move accepts an empty callback. It grows and shakes for the first 0.5 s and has reached
    // its place at 1 s.
    tool->RewardNumMove(moving, nullptr);
    engine().RunFor(0.5f);
    EXPECT_FLOAT_EQ(moving->localScale.x, 1.1f);
    EXPECT_NEAR(moving->localEulerAngles.z, 0.0f, 1e-4f);  // the shake ends where it began
    engine().RunFor(0.5f);
    EXPECT_EQ(moving->localPosition, Vector3(-480, 0, 0));
}

TEST_F(AnimToolTest, GoStepNumberFinishesOtherMovesFirst) {
    GameObject* walker = GameObject::Create("Walker", ui);
    DOLocalMove(walker, {500, 0, 0}, 5.0f);
    GameObject* pulse = GameObject::Create("Pulse", ui);
    DOScale(pulse, 2.0f, 1.0f)->SetLoops(-1, LoopType::Yoyo);
    auto* label = GameObject::Create("GoStep", ui)->AddComponent<Text>();
    label->color.a = 0;
    // Lets both tweens run before they are interrupted: the walker has only just begun its 5 s
    // move.
    engine().RunFrames(1);
    int ends = 0;
    tool->GoStepNumAnim(label, 7, [&] { ++ends; });
    // The walker is put at its end at once, without a frame being run. The pulse loops without
    // end, so it has no last value to jump to.
    EXPECT_EQ(walker->localPosition, Vector3(500, 0, 0));
    EXPECT_TRUE(DOTween::IsTweening(pulse));  // an endless tween goes on
    EXPECT_EQ(label->text, "7");
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
    EXPECT_FLOAT_EQ(label->gameObject->localScale.x, 0.0f);
    // Two full turns are done after 0.5 s, the callback comes at 1 s with the label at full size,
    // and the label has faded out by 2 s.
    engine().RunFor(0.5f);
    EXPECT_FLOAT_EQ(label->gameObject->localEulerAngles.z, 720.0f);
    engine().RunFor(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(label->gameObject->localScale.x, 1.0f);
    engine().RunFor(1.0f);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
}
