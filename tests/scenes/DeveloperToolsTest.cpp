// The developer's tools inside the game: forced outcomes, the override panel, the payback test, the
// overlay and the developer keys, and that none of it answers outside developer mode.
#include <gtest/gtest.h>

#include "MachineSceneFixture.h"
#include "engine/Random.h"
#include "machine/Hax.h"
#include "machine/TestTool.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "scenes/DeveloperKeys.h"
#include "scenes/DeveloperTools.h"

class DeveloperToolsTest : public MachineSceneTest {
protected:
    // The forcing flags are static and outlive a test, so they are cleared here and again in
    // TearDown. The base has made the manager before developer mode is switched on, which is why
    // the tools are installed on it by hand.
    void SetUp() override {
        MachineSceneTest::SetUp();
        TestTool::ClearFlags();
        Application::developerMode = true;
        InstallDeveloperTools(manager);
        engine().RunFrames(2);  // the panels hide after their first frame
    }
    void TearDown() override {
        TestTool::ClearFlags();
        MachineSceneTest::TearDown();
    }
    // Down and up go into separate frames, so the game sees one full press and the key is released
    // again before the next call.
    void Press(KeyCode key) {
        Input::QueueKey(key, true);
        engine().RunFrames(1);
        Input::QueueKey(key, false);
        engine().RunFrames(1);
    }
};

// Each flag puts its symbol where the next spin's window shows it; the flags are gone after one window.
TEST_F(DeveloperToolsTest, ForcingFlagsShapeTheNextWindowOnce) {
    using C = CardType;
    // CheckTestCards is called directly on a grid, so the bare machine will do and no spin is
    // needed.
    MachineController* mc = OpenBareMachine("New1VamoTheElfOfTheRose");
    ASSERT_TRUE(mc);
    struct Case {
        const char* flag;
        C wanted;
        // Columns count from 0. An empty list marks a symbol the machine does not have: the grid
        // must then stay as drawn and a message is logged, yet the flag is still used up.
        std::vector<int> columns;  // those whose middle row takes it
    };
    const Case cases[] = {{"wild", C::Wild, {0, 1, 2}},      {"freespin", C::FreeSpin, {0, 1, 2}},
                          {"bonus", C::Bonus, {0, 1, 2}},    {"fivekind", C::B1, {0, 1, 2, 3, 4}},
                          {"scatter", C::Scatter, {}}};  // no scatter picture on this machine
    for (const Case& c : cases) {
        ASSERT_TRUE(TestTool::SetFlag(c.flag));
        LogCapture log;
        ResultGrid grid = NoWinGrid();
        const ResultGrid drawn = grid;
        mc->CheckTestCards(grid);
        EXPECT_FALSE(TestTool::AnyFlag()) << c.flag;
        if (c.columns.empty()) {
            EXPECT_EQ(grid, drawn);
            EXPECT_TRUE(log.Contains("this level no Scatter"));
            continue;
        }
        for (int col : c.columns) EXPECT_EQ(grid[size_t(col)][1], c.wanted) << c.flag << " column " << col;
        // Forcing also rewrites cells outside the middle row, the same way for each of these
        // flags. NoWinGrid has A3 at [1][2], B1 at [2][2], A4 at [3][2] and B3 at [4][0]; they
        // come out as B1, B2, Wild and Wild.
        EXPECT_EQ(grid[0][0], C::B1);
        EXPECT_EQ(grid[1][2], C::B1);
        EXPECT_EQ(grid[2][2], C::B2);
        EXPECT_EQ(grid[3][2], C::Wild);
        EXPECT_EQ(grid[4][0], C::Wild);
        EXPECT_TRUE(log.Contains("need type:"));
    }
    // Unlike the flags above, this one replaces all fifteen cells, so it is checked apart from the
    // table.
    ASSERT_TRUE(TestTool::SetFlag("bigwin"));
    ResultGrid grid = NoWinGrid();
    mc->CheckTestCards(grid);
    for (const ResultColumn& column : grid)
        for (C x : column) EXPECT_EQ(x, C::B1);
}

TEST_F(DeveloperToolsTest, ForcedFreeSpinsOnAVamoMachineStartEightFreeSpins) {
    MachineController* mc = OpenMachine("New1VamoTheElfOfTheRose");
    ASSERT_TRUE(mc);
    TestTool::SetFlag("freespin");
    mc->MachineSpin();
    // A few frames are enough, because the window and the free spins it wins are settled at the
    // start of the spin and not when the reels stop.
    engine().RunFrames(3);
    EXPECT_EQ(mc->FreeSpinTime, 8);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(mc->SlotsList_Result[size_t(c)][1], CardType::FreeSpin);
}

TEST_F(DeveloperToolsTest, TheOverridePanelReplacesOnlyCellsThatNameASymbol) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    ASSERT_TRUE(mc && Hax::instance);
    Hax* hax = Hax::instance;
    // The number in the field's name is the column and the index is the row, so Rell0[1] overrides
    // grid[0][1] and Rell4[2] overrides grid[4][2]. Names must match in case; an unknown or empty
    // text leaves the drawn symbol.
    hax->Rell0[1]->SetText("Wild");
    hax->Rell1[1]->SetText("wild");   // not a symbol name
    hax->Rell2[0]->SetText("");
    hax->Rell4[2]->SetText("Scatter");
    const ResultGrid drawn = NoWinGrid();
    EXPECT_EQ(hax->ReplaceRell(drawn), drawn);  // Replace is off
    hax->Replace = true;
    const ResultGrid out = hax->ReplaceRell(drawn);
    ResultGrid expected = drawn;
    expected[0][1] = CardType::Wild;
    expected[4][2] = CardType::Scatter;
    EXPECT_EQ(out, expected);
    hax->Replace = false;
}

TEST_F(DeveloperToolsTest, TheOverrideFieldsTakeTypedTextAndHoldTheKeysBack) {
    MachineController* mc = OpenMachine("New3atkTheSnowMan");
    ASSERT_TRUE(mc);
    // Q brings up both the override panel and the test panel; a field can be tapped only once its
    // panel is active.
    Press(KeyCode::Q);
    ASSERT_TRUE(Hax::instance->gameObject->activeInHierarchy());
    EXPECT_TRUE(TestTool::instance->gameObject->activeInHierarchy());
    InputField* field = Hax::instance->Rell2[1];
    Input::QueueTap(Input::CenterOf(field->gameObject));
    engine().RunFrames(2);
    ASSERT_TRUE(field->isFocused());
    // The wrong last letter is deliberate: "Wilz", Backspace, then "d" gives "Wild", which covers
    // deleting as well as typing.
    Input::QueueText("Wilz");
    engine().RunFrames(1);
    Press(KeyCode::Backspace);
    Input::QueueText("d");
    engine().RunFrames(1);
    EXPECT_EQ(field->text, "Wild");
    // Z while typing is a letter, not a billion coins; 5 is not a forcing flag.
    const int64_t coins = Data()->TotalCoins();
    Press(KeyCode::Z);
    Press(KeyCode::Alpha5);
    EXPECT_EQ(Data()->TotalCoins(), coins);
    EXPECT_FALSE(TestTool::isNeedFreeSpin);
    // Return gives up the focus. The same key 5 that did nothing a moment ago now sets its flag,
    // which shows that the focus alone was holding it back.
    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    Press(KeyCode::Alpha5);
    EXPECT_TRUE(TestTool::isNeedFreeSpin);
}

TEST_F(DeveloperToolsTest, ThePaybackTestReportsAndLeavesTheMachineAsItWas) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    ASSERT_TRUE(mc);
    // A fixed seed makes the sample the same on each run, so the checks on its wins cannot fail by
    // chance.
    Random::Seed(7);
    const int32_t free = mc->FreeSpinTime;
    const int64_t bet = mc->BetCoinsNow;
    LogCapture log;
    auto report = mc->TestPayback(20000);
    ASSERT_TRUE(report);
    // 20000 spins at the test's own bet of 100 make 2000000. Free games add nothing to the total
    // bet.
    EXPECT_EQ(report->totalBet, 20000 * 100);
    EXPECT_GT(report->baseWin, 0);
    EXPECT_GT(report->freeWin, 0);  // about one scatter in a hundred spins
    EXPECT_GT(report->counted, report->spins);
    // The band is wide on purpose: 20000 random spins catch a badly wrong payback, not a small
    // drift.
    EXPECT_GT(report->Return(), 0.5);
    EXPECT_LT(report->Return(), 1.5);
    EXPECT_TRUE(log.Contains("TestPayback (the machine's payback model) New3atk base game:"));
    EXPECT_TRUE(log.Contains("free games:"));
    EXPECT_EQ(mc->FreeSpinTime, free);
    EXPECT_EQ(mc->BetCoinsNow, bet);
    EXPECT_EQ(mc->NowUseGameMode, GameMode::New3atk);
    // A spin whose multiples sum to 3 at 15 lines is worth 20 coins at the test's bet of 100.
    EXPECT_EQ(SpinEvaluator::WinCoinsOf({SpinWinLine(CardType::A1, 3)}, 100, 15), 0);
    // A fresh line has no multiple and pays 0, as just checked. With a multiple of 3 the win is 3
    // * 100 / 15 = 20.
    SpinWinLine three(CardType::A1, 3);
    three.WinMultiple = 3;
    EXPECT_EQ(SpinEvaluator::WinCoinsOf({three}, 100, 15), 20);
}

TEST_F(DeveloperToolsTest, EveryModesExtrasRunOnItsMachine) {
    for (const char* name : {"New1VamoTheElfOfTheRose", "New2FishmanTheNightingale", "New4HexbreaTheSnowQueen"}) {
        MachineController* mc = OpenBareMachine(name);
        ASSERT_TRUE(mc) << name;
        // Seeded again for each machine, so its result does not depend on which machines ran
        // before it in the list.
        Random::Seed(11);
        auto report = mc->TestPayback(30000);
        ASSERT_TRUE(report) << name;
        EXPECT_GT(report->bonusWin, 0) << name;
        EXPECT_EQ(mc->NowUseGameMode, report->mode) << name;
        EXPECT_EQ(mc->FreeSpinTime, 0) << name;
    }
}

TEST_F(DeveloperToolsTest, TheKeysChangeSpeedAndWalletOnlyInDeveloperMode) {
    ASSERT_TRUE(OpenMachine("New3atkTheSnowMan"));
    const int64_t coins = Data()->TotalCoins();
    Press(KeyCode::W);
    EXPECT_FLOAT_EQ(Time::timeScale, DeveloperKeys::kFast);
    Press(KeyCode::X);
    EXPECT_FLOAT_EQ(Time::timeScale, DeveloperKeys::kSlow);
    // S brings the speed back to normal, which the second half relies on: there a speed of 1 shows
    // that W was ignored.
    Press(KeyCode::S);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    Press(KeyCode::Z);
    EXPECT_EQ(Data()->TotalCoins(), coins + DeveloperKeys::kDeveloperCoins);

    // The tools stay installed and only the mode changes, so the keys must check the mode at each
    // press and not just when they are set up.
    Application::developerMode = false;
    for (KeyCode key : {KeyCode::W, KeyCode::Z, KeyCode::Alpha5, KeyCode::D, KeyCode::V})
        Press(key);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Data()->TotalCoins(), coins + DeveloperKeys::kDeveloperCoins);
    EXPECT_FALSE(TestTool::AnyFlag());
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
}

TEST_F(DeveloperToolsTest, TheOverlayKeepsTheLastSixteenErrors) {
    ASSERT_TRUE(TestTool::instance);
    // Twenty errors go in and sixteen stay, so errors 0 to 3 are dropped and "error 4" is the
    // oldest left. In the joined text each entry starts with a line break of two characters, which
    // makes its first entry 2 + 7 = 9 characters long.
    for (int i = 0; i < 20; ++i) Debug::LogError("error " + std::to_string(i));
    ASSERT_EQ(TestTool::instance->logQueue.size(), 16u);
    EXPECT_EQ(TestTool::instance->logQueue.front(), "error 4");
    EXPECT_EQ(TestTool::instance->LogString.substr(0, 9), "\r\nerror 4");
}

// Without developer mode a run has no tools at all.
TEST(DeveloperModeTest, APlayersGameHasNoDeveloperTools) {
    // This test has no fixture, so it resets the engine itself, before to start clean and after to
    // leave nothing for the next test.
    Engine::Get().Reset();
    RegisterScenes();
    GameObject* manager = GameManager::Create();
    EXPECT_FALSE(manager->GetComponent<DeveloperKeys>());
    EXPECT_FALSE(manager->FindChild("DeveloperCanvas"));
    Engine::Get().Reset();
}
