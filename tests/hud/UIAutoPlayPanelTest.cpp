// The autoplay panel in a whole machine scene: reached from the menu, its choices shown and kept, Escape
// closing it, START running the counted run with the spins left on the spin button, and the run ended by a
// press of the spin button or the spin key. The soak player closes the panel when it finds it open.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "hud/KeyboardControls.h"
#include "hud/OpenPanels.h"
#include "hud/UIAutoPlayPanel.h"
#include "scenes/AutoPlay.h"
#include "services/MyExtension.h"

// Plays counted automatic runs in a machine scene and checks how they are set up, started, shown
// and ended. Open loads the machine and makes its spins lose; OpenPanel then walks through the
// menu, while tests about ending a run skip the panel and call StartAutoRun themselves. Choices go
// from the tapped buttons into the stored settings and the machine's copy, and autoRun reports the
// spins played and the reason for stopping. Open has to come before any helper that reads the
// panel, the machine or the spin button.
class UIAutoPlayPanelTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        NoChanceRewards();
    }
    void Open() {
        ASSERT_NE(OpenMachine("New3atkTheSnowMan"), nullptr);
        ASSERT_NE(Panel(), nullptr);
        // The losing grid is set again at each spin's start, so it holds for a whole run and not
        // just for the first spin.
        MC()->AddDele_OnSpinInit([this] { MC()->forcedResult = NoWinGrid(); }, this);
    }
    static UIAutoPlayPanel* Panel() { return UIAutoPlayPanel::instance; }
    // Gives null both when no object has the name and when the object has no Button. Chosen uses
    // the result unchecked, so it needs the name of an existing button.
    static Button* Named(const std::string& name) {
        GameObject* g = GameObject::Find(name);
        return g ? g->GetComponent<Button>() : nullptr;
    }
    // A failed ASSERT returns from this helper alone; the calling test goes on. The macro also
    // requires the helper to return void.
    void TapNamed(const std::string& name) {
        Button* b = Named(name);
        ASSERT_NE(b, nullptr) << name;
        Tap(b);
    }
    // Through the menu, as a player gets there.
    void OpenPanel() {
        // Each 0.6 s wait lets the menu, then the panel, finish opening before anything in it is
        // used.
        Tap(Top()->btnMenu);
        engine().RunFor(0.6f);
        TapNamed("btnAutoPlay");
        engine().RunFor(0.6f);
        ASSERT_TRUE(Panel()->IsOpen());
    }
    // The choice is read from the picture: the plate's sprite name must contain the chosen colour.
    // A button without a sprite counts as not chosen.
    static bool Chosen(const std::string& name) {
        const SpritePtr& plate = Named(name)->gameObject->GetComponent<Image>()->sprite;
        return plate && plate->name.find(UIAutoPlayPanel::kChosenColour) != std::string::npos;
    }
    static SpinButtonScript* Spin() { return SpinButtonScript::instance; }
};

TEST_F(UIAutoPlayPanelTest, TheMenuOpensThePanelWhoseChoicesAreShownAndKept) {
    Open();
    OpenPanel();
    EXPECT_FALSE(Top()->GameUI->activeSelf());  // the menu made way
    EXPECT_EQ(OpenPanels::Topmost(), Panel()->panel);
    // The defaults: 25 spins, stop on a bonus, no limits, no turbo; the limits in coins at the bet.
    EXPECT_TRUE(Chosen("btnAutoSpins25"));
    EXPECT_FALSE(Chosen("btnAutoSpins50"));
    EXPECT_TRUE(Chosen("btnAutoWinOff"));
    EXPECT_TRUE(Chosen("btnAutoLossOff"));
    EXPECT_EQ(Panel()->txtStopBonus->text, "ON");
    EXPECT_EQ(Panel()->txtTurbo->text, "OFF");
    const int64_t bet = MC()->BetCoinsNow;
    // The last loss limit is 500 times the bet, written in coins: at a bet of 25 it reads 12,500.
    EXPECT_EQ(Panel()->lossAmounts.back()->text, MyExtension::ToStringN0(500 * bet));

    // The first three taps pick a value from a row, the last two flip a switch, so bonus goes from
    // ON to OFF and turbo from OFF to ON.
    for (const char* name : {"btnAutoSpins50", "btnAutoWin50", "btnAutoLoss100", "btnAutoStopBonus", "btnAutoTurbo"})
        TapNamed(name);
    EXPECT_TRUE(Chosen("btnAutoSpins50"));
    EXPECT_FALSE(Chosen("btnAutoSpins25"));
    EXPECT_TRUE(Chosen("btnAutoWin50"));
    EXPECT_TRUE(Chosen("btnAutoLoss100"));
    EXPECT_EQ(Panel()->txtStopBonus->text, "OFF");
    EXPECT_EQ(Panel()->txtTurbo->text, "ON");
    AutoPlaySettings expected;
    expected.spins = 50;
    expected.winMultiple = 50;
    expected.lossMultiple = 100;
    expected.stopOnBonus = false;
    expected.turbo = true;
    // Checked while the panel is still open, so keeping the choices must not depend on START or on
    // closing.
    EXPECT_EQ(AutoPlaySettings::Load(), expected);  // kept at once
    EXPECT_EQ(MC()->autoPlaySettings, expected);    // and the machine plays with them (turbo at once)
    EXPECT_FLOAT_EQ(MC()->SpinTimeFactor(), MachineController::kTurboFactor);

    // Escape closes it and starts nothing.
    EXPECT_EQ(KeyboardControls::instance->ActionFor(KeyCode::Escape), KeyboardControls::Action::ClosePanel);
    KeyboardControls::instance->Press(KeyCode::Escape);
    engine().RunFor(0.6f);
    EXPECT_FALSE(Panel()->IsOpen());
    EXPECT_FALSE(MC()->autoRun.running);
    EXPECT_EQ(MC()->totalSpinCount, 0);
}

TEST_F(UIAutoPlayPanelTest, StartRunsTheCountedRunWithItsSpinsLeftOnTheButton) {
    Open();
    OpenPanel();
    TapNamed("btnAutoSpins10");
    Button* start = Named(UIAutoPlayPanel::kStartName);
    Tap(start);
    EXPECT_FALSE(start->interactable);  // one run a tap
    engine().RunFor(0.6f);
    EXPECT_FALSE(Panel()->IsOpen());
    EXPECT_TRUE(MC()->autoRun.running);
    // Two of ten spins played leave 8 on the button. The extra frame gives the button time to
    // update its look and text.
    ASSERT_TRUE(RunUntil([this] { return MC()->autoRun.spinsPlayed == 2; }, 20));
    engine().RunFrames(1);
    EXPECT_EQ(Spin()->ThisImage->sprite, Spin()->OnButtonAuto);
    ASSERT_NE(Spin()->txtSpinsLeft, nullptr);
    EXPECT_TRUE(Spin()->txtSpinsLeft->gameObject->activeSelf());
    EXPECT_EQ(Spin()->txtSpinsLeft->text, "8");
    ASSERT_TRUE(RunUntil([this] { return !MC()->autoRun.running; }, 60));
    // The run ends by itself on its tenth spin, and the reason tells this apart from a stop by the
    // player.
    EXPECT_EQ(MC()->autoRun.stopReason, AutoStop::Spins);
    EXPECT_EQ(MC()->totalSpinCount, 10);
    engine().RunFrames(1);
    EXPECT_FALSE(Spin()->txtSpinsLeft->gameObject->activeSelf());
}

TEST_F(UIAutoPlayPanelTest, APressOnTheSpinButtonEndsTheRunAndStopsTheReels) {
    Open();
    MC()->autoPlaySettings.spins = 100;
    ASSERT_TRUE(MC()->StartAutoRun());
    // Waits for a moment in the third spin when the reels can still be stopped, since otherwise
    // the release below would have nothing to cut short.
    ASSERT_TRUE(RunUntil([this] { return MC()->autoRun.spinsPlayed == 3 && MC()->CanStopEarly(); }, 30));
    const Vector2 where = Input::CenterOf(Spin()->gameObject);
    Input::QueuePointerDown(where);
    // Press and release do different jobs: the press ends the run, the release stops the turning
    // reels. The third spin still finishes, and no fourth follows.
    engine().RunFrames(1);
    EXPECT_FALSE(MC()->autoRun.running);
    EXPECT_EQ(MC()->autoRun.stopReason, AutoStop::Player);
    Input::QueuePointerUp(where);
    engine().RunFrames(1);
    EXPECT_NE(MC()->StateOfSpin(), SpinStates::OnSpin);  // the release stopped the reels early
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(3.0f);
    EXPECT_EQ(MC()->totalSpinCount, 3);
    EXPECT_FALSE(Spin()->IsHold);
    EXPECT_EQ(Spin()->ThisImage->sprite, Spin()->OnButtonNomal);
}

TEST_F(UIAutoPlayPanelTest, TheSpinKeyEndsARunAndTheHoldsAutoSpinAlike) {
    Open();
    // A count of 0 does not end the run at once: it is still going after two spins and needs the
    // key to stop it.
    MC()->autoPlaySettings.spins = 0;
    ASSERT_TRUE(MC()->StartAutoRun());
    ASSERT_TRUE(RunUntil([this] { return MC()->autoRun.spinsPlayed == 2; }, 30));
    engine().RunFor(0.4f);
    EXPECT_EQ(KeyboardControls::instance->Press(KeyCode::Space), KeyboardControls::Action::StopAuto);
    EXPECT_EQ(MC()->autoRun.stopReason, AutoStop::Player);
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(2.0f);
    const int spins = MC()->totalSpinCount;
    EXPECT_EQ(spins, 2);

    // The hold's auto spin: the key switches it off as a press of the button does.
    Spin()->IsHold = true;
    Spin()->SetAutoSpin(true);
    ASSERT_TRUE(RunUntil([this, spins] { return MC()->totalSpinCount == spins + 2; }, 30));
    engine().RunFor(0.4f);
    EXPECT_EQ(KeyboardControls::instance->Press(KeyCode::Space), KeyboardControls::Action::StopAuto);
    EXPECT_FALSE(MC()->IsAutoSpin);
    EXPECT_FALSE(Spin()->IsHold);
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(2.0f);
    EXPECT_EQ(MC()->totalSpinCount, spins + 2);
    // One stop for the counted run and one for the hold's auto spin.
    EXPECT_EQ(KeyboardControls::instance->autoStops, 2);
}

TEST_F(UIAutoPlayPanelTest, TheSoakPlayerClosesThePanelAndPlaysOn) {
    RegisterScenes();
    AutoPlay::Begin("New3atkTheSnowMan", 6, 1000000);
    // Both instances are tested for null first, because the scene loads while these frames run.
    ASSERT_TRUE(RunUntil([] { return MachineController::curMachine && UIAutoPlayPanel::instance &&
                                     MachineController::curMachine->totalSpinCount >= 1; }, 20));
    Panel()->ShowPanel(true);
    engine().RunFor(0.5f);
    ASSERT_TRUE(Panel()->IsOpen());
    // Nothing in the test closes the panel, so the soak player must do it within 5 s and then
    // still reach its normal end.
    ASSERT_TRUE(RunUntil([] { return !UIAutoPlayPanel::instance->IsOpen(); }, 5));
    ASSERT_TRUE(RunUntil([] { return AutoPlay::Done(); }, 120));
    EXPECT_EQ(AutoPlay::Result().stopped, "done");
    EXPECT_FALSE(MC()->autoRun.running);  // it never started a counted run
}

TEST_F(UIAutoPlayPanelTest, StartWaitsForTheDailyFreeSpinsAndSaysSo) {
    Open();
    OpenPanel();
    // The free spins are added after the panel is open, so it is START itself that has to notice
    // them.
    Data()->dailyFreespinCount = 5;
    Tap(Named(UIAutoPlayPanel::kStartName));
    EXPECT_FALSE(MC()->autoRun.running);
    EXPECT_TRUE(Panel()->IsOpen());
    // A refused START leaves its button usable for another try, unlike an accepted one, which
    // switches it off.
    EXPECT_TRUE(Named(UIAutoPlayPanel::kStartName)->interactable);
    EXPECT_TRUE(Tips()->miniTipPanel->activeSelf());
    EXPECT_EQ(Tips()->txtMiniTip->text, "Play your free spins first");
    // One more second shows that the refused start was not merely delayed.
    engine().RunFor(1.0f);
    EXPECT_EQ(MC()->totalSpinCount, 0);
}
