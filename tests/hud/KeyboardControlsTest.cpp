// The machine's keys in a whole machine scene: what each key does in each situation, that nothing reaches
// the machine under a panel, that a spin key is taken once however it bounces, the early stop, and the
// skipped celebration (same win, shorter show). Also the looks of the spin and bet buttons per state.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "hud/KeyboardControls.h"
#include "hud/OpenPanels.h"
#include "hud/UIPayTable.h"
#include "reels/WinAnimController.h"
#include "services/MyExtension.h"

using Action = KeyboardControls::Action;

class KeyboardControlsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        NoChanceRewards();
        ASSERT_NE(OpenMachine("New3atkTheSnowMan"), nullptr);
        ASSERT_NE(Keys(), nullptr);
    }
    static KeyboardControls* Keys() { return KeyboardControls::instance; }
    static WinAnimController* Show() { return WinAnimController::instance; }
    static SpinButtonScript* Spin() { return SpinButtonScript::instance; }
    // A key pressed and let go a frame later, as the window sends it.
    void Key(KeyCode key) {
        Input::QueueKey(key, true);
        engine().RunFrames(1);
        Input::QueueKey(key, false);
        engine().RunFrames(1);
    }
    static ResultGrid AllA1() { return ResultGrid(5, ResultColumn{CardType::A1, CardType::A1, CardType::A1}); }
    bool Celebrating() { return RunUntil([] { return Show()->IsCelebrating(); }, 10); }
};

TEST_F(KeyboardControlsTest, EachKeyDoesWhatTheSituationAsks) {
    auto check = [](const char* situation, std::initializer_list<std::pair<KeyCode, Action>> keys) {
        for (auto [key, action] : keys) {
            SCOPED_TRACE(std::string(situation) + ": " + std::string(Input::KeyName(key)));
            EXPECT_EQ(KeyActionName(Keys()->ActionFor(key)), KeyActionName(action));
        }
    };
    check("at rest", {{KeyCode::Space, Action::Spin},
                      {KeyCode::Return, Action::Spin},
                      {KeyCode::Escape, Action::Leave},
                      {KeyCode::I, Action::OpenPayTable},
                      {KeyCode::A, Action::None}});

    Top()->ShowMenu();
    engine().RunFrames(1);
    check("menu open", {{KeyCode::Space, Action::None}, {KeyCode::Escape, Action::ClosePanel}, {KeyCode::I, Action::OpenPayTable}});
    EXPECT_EQ(Keys()->Press(KeyCode::I), Action::OpenPayTable);
    engine().RunFor(0.5f);
    ASSERT_EQ(OpenPanels::Topmost(), UIPayTable::instance->gameObject);
    check("pay table open", {{KeyCode::Space, Action::None}, {KeyCode::Return, Action::None},
                             {KeyCode::Escape, Action::ClosePanel}, {KeyCode::I, Action::ClosePayTable}});
    Key(KeyCode::Escape);
    engine().RunFor(0.5f);
    EXPECT_FALSE(OpenPanels::Any());

    MC()->forcedResult = NoWinGrid();
    Key(KeyCode::Space);
    ASSERT_TRUE(RunUntil([] { return MachineController::curMachine->StateOfSpin() == SpinStates::OnSpin; }, 1));
    engine().RunFor(0.4f);  // past the spin key's bounce time
    check("reels running", {{KeyCode::Space, Action::StopEarly}, {KeyCode::Escape, Action::None}, {KeyCode::I, Action::OpenPayTable}});

    // Out of coins: a key never opens the store.
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(0.5f);
    // A balance below the bet that pays a lower one spins at that bet, as a tap does; below every bet the
    // key does nothing (a tap would open the store).
    Data()->Debit(Data()->TotalCoins() - MC()->BetList.front(), CoinFlow::Bet, {});
    ASSERT_LT(Data()->TotalCoins(), MC()->BetCoinsNow);
    check("a lower bet affordable", {{KeyCode::Space, Action::Spin}});
    Data()->Debit(Data()->TotalCoins(), CoinFlow::Bet, {});
    check("no coins", {{KeyCode::Space, Action::None}});
}

// Escape at rest asks before leaving: STAY (or Escape again) keeps the machine, LEAVE goes to the lobby. With
// nothing on the spin meter the question says nothing of it.
TEST_F(KeyboardControlsTest, EscapeAsksBeforeLeavingTheMachine) {
    const std::string machine = SceneManager::ActiveSceneName();
    Key(KeyCode::Escape);
    engine().RunFor(0.5f);
    ASSERT_EQ(OpenPanels::Topmost(), Tips()->objExitSliderTipPanel);
    EXPECT_EQ(Tips()->txtExitLine->text, TipPanel::kExitAsks);
    EXPECT_FALSE(Tips()->txtSliderRate->gameObject->activeSelf());
    Key(KeyCode::Space);  // nothing on it is a collect button
    engine().RunFor(0.5f);
    EXPECT_EQ(OpenPanels::Topmost(), Tips()->objExitSliderTipPanel);
    Key(KeyCode::Escape);
    engine().RunFor(0.5f);
    EXPECT_FALSE(OpenPanels::Any());
    EXPECT_EQ(SceneManager::ActiveSceneName(), machine);

    Key(KeyCode::Escape);
    engine().RunFor(0.5f);
    Button* leave = OpenPanels::FindButton(Tips()->objExitSliderTipPanel, {TipPanel::kExitButtonName});
    ASSERT_NE(leave, nullptr);
    leave->Click();
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == "LobbyScene"; }, 10));
}

// A bonus game in front covers the menu the pay table is opened from: I does nothing then.
TEST_F(KeyboardControlsTest, ThePayTableKeyWaitsWhileABonusGameIsInFront) {
    const auto before = KeyboardControls::GameInFront;
    bool inFront = true;
    KeyboardControls::GameInFront = [&] { return inFront; };
    EXPECT_EQ(Keys()->ActionFor(KeyCode::I), Action::None);
    inFront = false;
    EXPECT_EQ(Keys()->ActionFor(KeyCode::I), Action::OpenPayTable);
    KeyboardControls::GameInFront = before;
}

TEST_F(KeyboardControlsTest, NothingReachesTheMachineUnderAPanelButItsCollectButton) {
    Tips()->ShowTipPanelWithString("A message");
    engine().RunFor(0.5f);
    Key(KeyCode::Space);
    Key(KeyCode::Return);
    engine().RunFor(1.0f);
    EXPECT_EQ(MC()->totalSpinCount, 0);
    EXPECT_EQ(Keys()->spins, 0);
    Key(KeyCode::Escape);
    engine().RunFor(0.5f);
    EXPECT_FALSE(OpenPanels::Any());

    // A panel that pays: Space presses its collect button.
    Tips()->ShowWinPanelWithString(true, 500, "");
    ASSERT_TRUE(RunUntil([] { return TipPanel::instance->btnWinCollect->gameObject->activeInHierarchy(); }, 5));
    engine().RunFor(0.5f);
    Key(KeyCode::Space);
    EXPECT_EQ(Keys()->collects, 1);
    engine().RunFor(0.5f);
    EXPECT_FALSE(Tips()->winPanel->activeSelf());
    EXPECT_EQ(MC()->totalSpinCount, 0);
}

TEST_F(KeyboardControlsTest, ASpinKeyIsTakenOnceHoweverItIsHeldOrBounces) {
    const int64_t coins = Data()->TotalCoins();
    MC()->forcedResult = NoWinGrid();
    // Held for two seconds: one spin.
    Input::QueueKey(KeyCode::Space, true);
    engine().RunFor(2.0f);
    Input::QueueKey(KeyCode::Space, false);
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(1.0f);
    EXPECT_EQ(MC()->totalSpinCount, 1);
    EXPECT_EQ(Data()->TotalCoins(), coins - MC()->BetCoinsNow);

    // Two presses 0.1 s apart: one spin, and the second does not stop it.
    MC()->forcedResult = NoWinGrid();
    Input::QueueKey(KeyCode::Return, true);
    engine().RunFrames(1);
    Input::QueueKey(KeyCode::Return, false);
    engine().RunFrames(5);
    Input::QueueKey(KeyCode::Return, true);
    engine().RunFrames(1);
    Input::QueueKey(KeyCode::Return, false);
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(1.0f);
    EXPECT_EQ(MC()->totalSpinCount, 2);
    EXPECT_EQ(Keys()->spins, 2);
    EXPECT_EQ(Keys()->stops, 0);
}

TEST_F(KeyboardControlsTest, SpaceStopsTheReelsEarlyOnlyWhileTheyCanBeStopped) {
    // How long a spin left alone takes to its last column, and one stopped early.
    auto spinTime = [this](bool stop) {
        MC()->forcedResult = NoWinGrid();
        Key(KeyCode::Space);
        EXPECT_TRUE(RunUntil([] { return MachineController::curMachine->StateOfSpin() == SpinStates::OnSpin; }, 1));
        const long long started = Time::frameCount;
        if (stop) {
            engine().RunFor(0.4f);
            EXPECT_TRUE(MC()->CanStopEarly());
            Key(KeyCode::Space);
            EXPECT_EQ(MC()->StateOfSpin(), SpinStates::OnStop);
            EXPECT_FALSE(MC()->CanStopEarly());
            // Stopping already: the key has nothing more to do.
            engine().RunFor(0.4f);
            if (MC()->StateOfSpin() == SpinStates::OnStop) {
                EXPECT_EQ(Keys()->ActionFor(KeyCode::Space), Action::None);
            }
        }
        EXPECT_TRUE(RunUntil([] { return MachineController::curMachine->StateOfSpin() == SpinStates::ShowFreeSpinWinAndRewardTransitions; }, 10));
        const long long frames = Time::frameCount - started;
        EXPECT_TRUE(RunUntilIdle());
        engine().RunFor(0.5f);
        return frames;
    };
    const long long alone = spinTime(false);
    const long long stopped = spinTime(true);
    EXPECT_LT(stopped + 30, alone);
    EXPECT_EQ(Keys()->stops, 1);
    EXPECT_EQ(MC()->totalSpinCount, 2);
}

TEST_F(KeyboardControlsTest, ASkippedCelebrationPaysTheSameAndGoesOnAtOnce) {
    // The whole show, then the same win cut short by Space, by a tap on the reels and by the spin button.
    struct Run {
        const char* how;
        int64_t won;
        int64_t coinsGained;
        long long frames;  // from the celebration's start to the machine at rest
    };
    std::vector<Run> runs;
    for (const char* how : {"none", "space", "tap reels", "spin button"}) {
        SCOPED_TRACE(how);
        const int64_t before = Data()->TotalCoins();
        const int wins = MC()->totalWinCount;
        MC()->forcedResult = AllA1();
        MC()->OneSpin();
        ASSERT_TRUE(Celebrating());
        const long long started = Time::frameCount;
        const int64_t bet = MC()->BetCoinsNow;
        engine().RunFor(0.5f);
        if (std::string(how) == "space") Key(KeyCode::Space);
        if (std::string(how) == "tap reels") {
            Input::QueueTap({0, 40});
            engine().RunFrames(2);
        }
        if (std::string(how) == "spin button") Tap(Spin()->gameObject->GetComponent<Button>());
        if (std::string(how) != "none") {
            EXPECT_FALSE(Show()->IsCelebrating());
            EXPECT_EQ(Show()->txtWin->text, MyExtension::ToStringN0(MC()->WinCoinsNow));
            EXPECT_TRUE(Show()->txtWin->gameObject->activeSelf());
            for (GameObject* banner : Show()->winAnims) EXPECT_FALSE(banner->activeSelf());
        }
        ASSERT_TRUE(RunUntil([this] { return !Show()->IsCelebrating() && MC()->StateOfSpin() == SpinStates::Idle; }, 20));
        runs.push_back({how, MC()->WinCoinsNow, Data()->TotalCoins() - before + bet, Time::frameCount - started});
        EXPECT_EQ(MC()->totalWinCount, wins + 1);
        engine().RunFor(1.0f);
        // Nothing spun on the skipping press.
        EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
    }
    EXPECT_EQ(MC()->totalSpinCount, 4);
    EXPECT_EQ(Show()->skippedCount, 3);
    for (const Run& run : runs) {
        SCOPED_TRACE(run.how);
        EXPECT_GE(run.won, 20 * MC()->BetCoinsNow);
        EXPECT_EQ(run.won, runs[0].won);
        EXPECT_EQ(run.coinsGained, runs[0].coinsGained);
        if (&run != &runs[0]) {
            EXPECT_LT(run.frames, 90);  // at rest within a second of the skip
        }
    }
    EXPECT_GT(runs[0].frames, 600);  // the whole show: ten seconds
}

TEST_F(KeyboardControlsTest, TheSpinButtonShowsWhatAPressWouldDo) {
    auto looks = [] { return Spin()->ThisImage->sprite; };
    EXPECT_EQ(looks(), Spin()->OnButtonNomal);
    MC()->forcedResult = NoWinGrid();
    Key(KeyCode::Space);
    ASSERT_TRUE(RunUntil([] { return MachineController::curMachine->CanStopEarly(); }, 1));
    engine().RunFrames(1);
    EXPECT_EQ(looks(), Spin()->OnButtonStop);
    Input::QueuePointerDown(Input::CenterOf(Spin()->gameObject));
    engine().RunFrames(1);
    EXPECT_EQ(looks(), Spin()->OnButtonStopDown);
    Input::QueuePointerUp(Input::CenterOf(Spin()->gameObject));
    engine().RunFrames(1);
    EXPECT_NE(looks(), Spin()->OnButtonStop);  // stopping: nothing more to stop
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFrames(1);
    EXPECT_EQ(looks(), Spin()->OnButtonNomal);

    Spin()->SetAutoSpin(true);
    engine().RunFor(0.5f);
    EXPECT_EQ(looks(), Spin()->OnButtonAuto);  // AUTO, even while the reels could be stopped
    Spin()->SetAutoSpin(false);
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFrames(1);
    EXPECT_EQ(looks(), Spin()->OnButtonNomal);
}

TEST_F(KeyboardControlsTest, TheBetButtonsAreOffAndLookItDuringASpin) {
    std::vector<Button*> bet = {Bottom()->AddBet, Bottom()->ReduceBet};
    for (Button* b : bet) {
        b->gameObject->SetActive(true);
        b->interactable = true;
    }
    engine().RunFrames(1);
    MC()->forcedResult = NoWinGrid();
    Key(KeyCode::Space);
    ASSERT_TRUE(RunUntil([] { return MachineController::curMachine->StateOfSpin() == SpinStates::OnSpin; }, 1));
    engine().RunFrames(1);
    int shown = 0;  // the buttons still on screen during the spin
    for (Button* b : bet) {
        if (!b->gameObject->activeSelf()) continue;
        ++shown;
        SCOPED_TRACE(b->gameObject->name);
        EXPECT_FALSE(b->interactable);
        EXPECT_EQ(b->look(), Button::Look::Disabled);
        EXPECT_EQ(b->gameObject->GetComponent<Image>()->color, b->disabledColor);
    }
    EXPECT_GT(shown, 0);
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFrames(1);
    for (Button* b : bet) {
        if (!b->gameObject->activeSelf()) continue;
        EXPECT_NE(b->look(), Button::Look::Disabled);
        EXPECT_EQ(b->gameObject->GetComponent<Image>()->color, Color::white());
    }
}
