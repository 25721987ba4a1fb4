// The persistent toolkit: whole-number counters of two widths, delayed calls, the e-mail link and the
// list helpers.
#include "ServicesFixture.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "services/Tools.h"

class ToolsTest : public ServicesTest {
protected:
    // Both settings are static and outlive the test. The e-mail test installs a lambda that refers
    // to its local list, so it must be replaced once that list is gone.
    void TearDown() override {
        Tools::OpenURL = saved;
        Tools::productName = "Reelwright";
        ServicesTest::TearDown();
    }
    std::function<void(const std::string&)> saved = Tools::OpenURL;
};

// The toolkit is a component of the persistent object. Once that object is destroyed, Instance()
// logs a message and returns null.
TEST_F(ToolsTest, InstanceNeedsThePersistentObject) {
    Tools* tools = Tools::Instance();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->gameObject, keeper);
    EXPECT_EQ(Tools::Instance(), tools);
    Object::DestroyImmediate(keeper);
    LogCapture log;
    EXPECT_EQ(Tools::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("\"GameManager\" does not exist"));
}

// Each step adds (end - start) / times, rounded toward zero, and the last step writes the end
// value itself, so the remainder is not lost: 0 to 10 in 3 steps goes 3, 6, 10 and not 3, 6, 9.
TEST_F(ToolsTest, CounterStepsInWholeNumbersAndEndsOnTheEndValue) {
    struct Case {
        const char* shown;
        int64_t end;
        int times;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"1,000", 2000, 5, {"1,000", "1,200", "1,400", "1,600", "1,800", "2,000"}},
        {"0", 10, 3, {"0", "3", "6", "10"}},  // a whole step of 3, then the end
        {"10", 0, 3, {"10", "7", "4", "0"}},  // -10 / 3 is -3
        {"0", 5, 0, {"5"}},                    // no steps: the end at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Text* label = MakeText(c.shown);
        int calls = 0;
        Tools::Instance()->ChangeValue(label, c.end, c.times, [&] { ++calls; });
        // A step takes three frames; the extra frame shows that nothing follows the end. With 0
        // steps the label already reads 5 when Watch takes its first entry.
        auto shown = Watch(label, c.times * 3 + 1);
        EXPECT_EQ(shown, c.values);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(ToolsTest, CounterOfTwentyFiveStepsTakesOnePointTwentyFiveSeconds) {
    Text* label = MakeText("1,000");
    Tools::Instance()->ChangeValue(label, int64_t(2000));
    // At 60 frames a second, 74 frames hold 24 steps of 40, which gives 1,960; frame 75, at 1.25
    // seconds, brings the end. The 25 entries are the starting text and those 24 steps.
    auto shown = Watch(label, 74);
    EXPECT_EQ(shown.size(), 25u);
    EXPECT_EQ(shown[1], "1,040");
    EXPECT_EQ(shown.back(), "1,960");
    engine().RunFrames(1);
    EXPECT_EQ(label->text, "2,000");
}

TEST_F(ToolsTest, ASecondCountOfTheSameWidthStopsTheFirstWhereItIs) {
    Tools* tools = Tools::Instance();
    Text* coins = MakeText("0");
    Text* other = MakeText("0");
    int firstCalls = 0;
    tools->ChangeValue(coins, int64_t(1000), 25, [&] { ++firstCalls; });
    // Seven frames are two steps of 1000 / 25 = 40, hence 80. The next 64-bit count stops this one
    // although it runs on another label, and the callback of the stopped count is not called.
    engine().RunFrames(7);
    EXPECT_EQ(coins->text, "80");
    tools->ChangeValue(other, int64_t(500), 25);
    engine().RunFor(2.0f);
    EXPECT_EQ(coins->text, "80");
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(other->text, "500");

    // Counts of the two widths run side by side.
    Text* wide = MakeText("0");
    Text* narrow = MakeText("0");
    // The argument's type picks the counter: 64 bits here, 32 bits on the next line. The 1.3
    // seconds below are just past the 1.25 that 25 steps take.
    tools->ChangeValue(wide, int64_t(5000000000), 25);
    tools->ChangeValue(narrow, int32_t(7000), 25);
    engine().RunFor(1.3f);
    EXPECT_EQ(wide->text, "5,000,000,000");
    EXPECT_EQ(narrow->text, "7,000");
}

TEST_F(ToolsTest, CounterCopesWithExtremesAndUnreadableTexts) {
    Tools* tools = Tools::Instance();
    Text* label = MakeText("-9,223,372,036,854,775,808");
    // The distance between these ends is 2^64 - 1, more than an int64_t holds, so a plain signed
    // subtraction would overflow.
    tools->ChangeValue(label, INT64_MAX, 2);
    auto shown = Watch(label, 7);
    EXPECT_EQ(shown.back(), "9,223,372,036,854,775,807");

    Text* broken = MakeText("1.5K");
    LogCapture log;
    // A text that is no whole number counts as 0, and that 0 is written at once: Watch finds it as
    // its first entry.
    tools->ChangeValue(broken, int32_t(10), 2);
    EXPECT_TRUE(log.Contains("cannot read a whole number"));
    EXPECT_EQ(Watch(broken, 7), (std::vector<std::string>{"0", "5", "10"}));
}

TEST_F(ToolsTest, CounterStopsWhenItsTextIsGone) {
    Text* label = MakeText("0");
    int calls = 0;
    Tools::Instance()->ChangeValue(label, int64_t(100), 25, [&] { ++calls; });
    engine().RunFrames(5);
    Object::Destroy(label->gameObject);
    engine().RunFor(2.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(ToolsTest, DelayCallFunCallsOnceAfterItsDelay) {
    int calls = 0;
    Tools::Instance()->DelayCallFun([&] { ++calls; }, 0.5f);
    // An empty function is accepted; its 0.1 seconds run out within the 29 frames below, one frame
    // short of the other call's half second.
    Tools::Instance()->DelayCallFun(nullptr, 0.1f);
    engine().RunFrames(29);
    EXPECT_EQ(calls, 0);
    engine().RunFrames(1);
    EXPECT_EQ(calls, 1);
    engine().RunFor(1.0f);
    EXPECT_EQ(calls, 1);
}

// The product name is read at each call and becomes the subject. Escaping works on UTF-8 bytes, so
// C3 9C becomes %C3%9C, while the @ of the address stays.
TEST_F(ToolsTest, OpenEmailHandsTheEscapedAddressToThePlatform) {
    std::vector<std::string> opened;
    Tools::OpenURL = [&](const std::string& uri) { opened.push_back(uri); };
    Tools::Instance()->OpenEmail("help@example.com");
    Tools::productName = "Reel Wright \xC3\x9C";
    Tools::Instance()->OpenEmail("a b@example.com");
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:help@example.com?subject=Reelwright",
                                                "mailto:a%20b@example.com?subject=Reel%20Wright%20%C3%9C"}));
    EXPECT_EQ(Tools::EscapeUri("x\"<>\\^`{|}"), "x%22%3C%3E%5C%5E%60%7B%7C%7D");
}

TEST_F(ToolsTest, RandListSwapsEachItemWithARandomOne) {
    ScriptedRandom& rnd = Random::Script();
    for (int v : {2, 0, 1}) rnd.PushInt(v);
    std::vector<std::string> list{"a", "b", "c"};
    Tools::RandList(list);
    // swap(0, 2): c b a; swap(1, 0): b c a; swap(2, 1): b a c
    EXPECT_EQ(list, (std::vector<std::string>{"b", "a", "c"}));
    std::vector<int> empty;
    Tools::RandList(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(ToolsTest, PrintArrayLogsTheItemsJoined) {
    LogCapture log;
    Tools::PrintArray(std::vector<int>{1, 2, 3});
    Tools::PrintArray(std::vector<std::string>{"x", "y"});
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "1,2,3");
    EXPECT_EQ(log.Lines()[1].text, "x,y");
    EXPECT_FALSE(Tools::IsPcTest());
}
