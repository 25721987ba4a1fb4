/*
 * Plays spins in complete machine scenes and checks what appears on screen and at which frame: the
 * win amount, the banners, the payline display, the free-spin layout and the sticky wilds. A spin
 * test opens a machine, gives it a script of result windows, calls OneSpin and then steps frames
 * until a condition holds. The script works through a hook on the start of each spin, so free
 * spins that the machine starts by itself follow it too. While stepping, the fixture also clicks
 * away the panels that would keep the machine waiting.
 */
#include <gtest/gtest.h>

#include "../scenes/MachineSceneFixture.h"
#include "bonus/SpecialRewardController.h"
#include "machine/CardsImagesSetting.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Polyline.h"
#include "engine/Text.h"
#include "hud/UIBottomController.h"
#include "hud/UITopController.h"
#include "engine/Scene.h"
#include "reels/BonusGameWinNum.h"
#include "reels/CardAnimaController.h"
#include "machine/FreeSpinModeSwitch.h"
#include "reels/LinesController.h"
#include "machine/New1VamoViscousWild.h"
#include "machine/New3atkFreeSpin.h"
#include "reels/TubeController.h"
#include "reels/WinAnimController.h"

namespace {

using C = CardType;

class PresentationSceneTest : public MachineSceneTest {
protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        NoChanceRewards();
    }
    // The window of every spin to come, one grid a spin (the last one repeats).
    void Script(std::vector<ResultGrid> grids) {
        // Call this after OpenMachine, since the hook is attached to the machine that is current
        // now. The list needs at least one grid, because the index below is limited to size() - 1.
        grids_ = std::move(grids);
        MC()->AddDele_OnSpinInit([this] {
            // The result has to be forced at spin init, before the reels get their symbols. With
            // three grids, spins 1, 2, 3, 4 and 5 use indices 0, 1, 2, 2 and 2.
            MC()->forcedResult = grids_[std::min(next_, grids_.size() - 1)];
            ++next_;
        }, this);
    }
    // One frame, answering the panels that wait for the player.
    void Frame() {
        // The button is clicked only once it accepts input; until then the frames simply go on.
        // Without this answer a free-spin series would stand at its summary until PlayUntil ran
        // out of time.
        if (BonusGameWinNum* summary = BonusGameWinNum::instance)
            if (summary->IsOpen() && summary->OK->interactable) summary->OK->Click();
        // The panel may be missing or hidden in a scene, so each step is checked before the first
        // button found inside it is clicked.
        if (UIBottomController* bottom = UIBottomController::instance)
            if (bottom->ExtraLVUPPlane && bottom->ExtraLVUPPlane->activeInHierarchy())
                if (Button* close = bottom->ExtraLVUPPlane->GetComponentInChildren<Button>()) close->Click();
        engine().RunFrames(1);
    }
    // The condition is tested before each frame, so nothing runs when it already holds, and once
    // more after the last frame, so that a change made by that frame still counts. The default of
    // 60 seconds is 3600 frames.
    bool PlayUntil(const std::function<bool()>& done, float seconds = 60) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // The state alone is not enough: the spin's coroutine may still be finishing, or the next
    // automatic spin may already be scheduled. Only when all three are clear will the machine stay
    // as it is.
    bool Idle() { return MC()->StateOfSpin() == SpinStates::Idle && !MC()->IsRunning("DoOneSpin") && !MC()->IsInvoking("OneSpin"); }
    static ResultGrid All(C type) { return ResultGrid(5, ResultColumn{type, type, type}); }

    // Where an object stands in the drawing order of the active scene (later is drawn over earlier).
    static int DrawIndex(const GameObject* wanted) {
        // The walk numbers a parent before its children and siblings in their order: a root A with
        // children B and C, followed by a root D, gives 0, 1, 2, 3. Inactive objects are counted
        // as well, so an index can be compared before an object is shown. An object outside the
        // active scene gives -1.
        int index = 0, found = -1;
        // A std::function is used because the lambda has to call itself by name.
        std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
            if (&g == wanted) found = index;
            ++index;
            for (const auto& child : g.children())
                if (child) walk(*child);
        };
        for (const auto& root : SceneManager::ActiveScene()->roots())
            if (root) walk(*root);
        return found;
    }

    std::vector<ResultGrid> grids_;
    // Position in the script. It lives in the fixture, which the test framework builds anew for
    // each test, so a script starts at its first grid.
    size_t next_ = 0;
};

TEST_F(PresentationSceneTest, TheZoomingAmountIsDrawnOverTheBarsWhereItRested) {
    ASSERT_NE(OpenMachine("New3atkTheSnowMan"), nullptr);
    MachineController* mc = MC();
    Script({All(C::A1)});
    WinAnimController* wa = WinAnimController::instance;
    ASSERT_NE(UITopController::instance, nullptr);
    GameObject* bar = UITopController::instance->gameObject->FindChild("BarPlate");
    ASSERT_NE(bar, nullptr);
    GameObject* amount = wa->txtWin->gameObject;
    // Taken in world space: a new drawing order means a new place in the object tree, where local
    // coordinates could differ although the amount stands still on screen.
    const Vector3 rest = amount->position();
    // Before its first show the amount lies under the bars, with the reels.
    EXPECT_LT(DrawIndex(amount), DrawIndex(bar));
    mc->OneSpin();
    // This stops at the first check that finds the amount active, before the zoom has moved on,
    // which is why the full starting scale of 5 can be expected below.
    ASSERT_TRUE(PlayUntil([&] { return amount->activeSelf(); }, 10));
    // Five times its size it reaches past the bars: it is drawn over them (and under the panels after them).
    EXPECT_FLOAT_EQ(amount->localScale.x, 5.0f);
    EXPECT_GT(DrawIndex(amount), DrawIndex(bar));
    if (GameObject* tips = UITopController::instance->gameObject->parent()->FindChild("TipPanel")) {
        EXPECT_LT(DrawIndex(amount), DrawIndex(tips));
    }
    engine().RunFor(0.4f);
    EXPECT_FLOAT_EQ(amount->localScale.x, 1.0f);
    // A small tolerance is allowed because a world position is calculated through the object's
    // parents.
    EXPECT_NEAR(amount->position().x, rest.x, 1e-3f);
    EXPECT_NEAR(amount->position().y, rest.y, 1e-3f);
    // The banners moved with it and still stand where the celebration puts them.
    EXPECT_EQ(wa->winAnims[0]->parent(), wa->gameObject);
    ASSERT_TRUE(PlayUntil([&] { return Idle(); }, 30));
    // A second spin finds everything in place.
    mc->OneSpin();
    // The first show changed the drawing order, so the order and the resting place are checked
    // again; a shift that added up from show to show would be seen here.
    ASSERT_TRUE(PlayUntil([&] { return amount->activeSelf(); }, 10));
    EXPECT_GT(DrawIndex(amount), DrawIndex(bar));
    engine().RunFor(0.4f);
    EXPECT_NEAR(amount->position().y, rest.y, 1e-3f);
    ASSERT_TRUE(PlayUntil([&] { return Idle(); }, 30));
}

TEST_F(PresentationSceneTest, EveryMachineSceneCarriesItsPresentation) {
    // The instance pointers are read again inside the loop because each OpenMachine brings in
    // another scene with its own objects. A failing ASSERT ends the whole test, so later machines
    // are then not checked; the trace names the one it stopped at.
    for (const MachineInfo& row : MachineTable::All()) {
        SCOPED_TRACE(row.Name());
        ASSERT_NE(OpenMachine(row.Name()), nullptr);
        ASSERT_TRUE(MC()->isReady);
        LinesController* lines = LinesController::instance;
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->MC, MC());
        EXPECT_EQ(MC()->LineController, lines);
        EXPECT_EQ(lines->CardHeight, MC()->Stacks[0]);
        EXPECT_FLOAT_EQ(lines->_stackOffset, 160);
        EXPECT_EQ(lines->CardImages.size(), size_t(row.columns));
        // The lines fall on the columns: reel 1 of the display's polyline over Stack1's centre.
        const Vector3 first = lines->gameObject->TransformPoint(lines->TransVec({1, 1, 1, 1, 1})[1]);
        // Point 1 is used because point 0 is the lead-in left of the reels. Comparing in world
        // space takes in the shift that the display gets on three-column machines.
        EXPECT_FLOAT_EQ(first.x, MC()->Stacks[0]->gameObject->position().x);
        // Window row r is card r + 1, as card 0 sits above the window, so the middle row is card
        // 2.
        EXPECT_FLOAT_EQ(first.y, MC()->AllCardsList[0][2]->gameObject->position().y);
        ASSERT_NE(WinAnimController::instance, nullptr);
        EXPECT_EQ(WinAnimController::instance->winAnims.size(), 3u);
        ASSERT_NE(BonusGameWinNum::instance, nullptr);
        EXPECT_FALSE(BonusGameWinNum::instance->BonusGameWinNumPlane->activeSelf());
        ASSERT_NE(CardAnimaController::instance, nullptr);
        EXPECT_NE(CardAnimaController::instance->GetSpecialAnima(C::A1), nullptr);
        EXPECT_NE(MC()->winCellAnim, nullptr);
        ASSERT_NE(TubeController::instance, nullptr);
        const bool layout = row.freeSpinLayout != FreeSpinLayout::None;
        // These comparisons work both ways: a machine without a free-spin layout must have neither
        // object. That also catches a pointer kept from the machine opened before it.
        EXPECT_EQ(FreeSpinModeSwitch::instance != nullptr, layout);
        EXPECT_EQ(MC()->transitionAnim != nullptr, layout);
        EXPECT_EQ(New1VamoViscousWild::instance != nullptr, row.freeSpinLayout == FreeSpinLayout::New1Vamo);
        EXPECT_EQ(New3atkFreeSpin::instance != nullptr, row.freeSpinLayout == FreeSpinLayout::New3atk);
    }
}

TEST_F(PresentationSceneTest, AHugeWinShowsEveryBannerThenTheMachineGoesOn) {
    ASSERT_NE(OpenMachine("New3atkTheSnowMan"), nullptr);
    MachineController* mc = MC();
    Script({All(C::A1)});
    WinAnimController* wa = WinAnimController::instance;
    long long paid = -1;
    // The frame in which the win is paid is the zero point for the times below; -1 means that it
    // has not happened yet.
    mc->AddDele_Processing([&] { paid = Time::frameCount; }, this);
    mc->OneSpin();
    ASSERT_TRUE(PlayUntil([&] { return paid >= 0; }, 10));
    EXPECT_GE(mc->WinCoinsNow, 20 * mc->BetCoinsNow);
    // Every winning cell has one highlight; every line its record.
    EXPECT_EQ(wa->listWinCellAnim.size(), 15u);
    EXPECT_EQ(LinesController::instance->Lines.size(), mc->WinResultList.size());
    // The amount (1.8 s), the five-of-a-kind banner (2 s), then big, mega and super win, 2 s each.
    std::vector<std::pair<long long, std::string>> shown;
    // Only changes are stored. The 108 frames before the first banner all give "-", yet they leave
    // the single entry {0, "-"}.
    auto note = [&](const std::string& what) {
        if (shown.empty() || shown.back().second != what) shown.emplace_back(Time::frameCount - paid, what);
    };
    // The limit of 2000 frames lets a machine that never leaves this state fail the comparison
    // below instead of looping for ever.
    while (mc->StateOfSpin() == SpinStates::ShowFreeSpinWinAndRewardTransitions && Time::frameCount - paid < 2000) {
        std::string what = "-";
        if (wa->fiveKindAnim->activeSelf()) what = "five";
        // A tier takes precedence over the five-of-a-kind label, and a higher tier over a lower
        // one, should two be active in the same frame.
        for (int i = 0; i < 3; ++i)
            if (wa->winAnims[size_t(i)]->activeSelf()) what = "tier" + std::to_string(i);
        note(what);
        Frame();
    }
    note("dispatched");
    // At 60 frames a second the amount takes 1.8 x 60 = 108 frames and each of the four banners
    // 120: 228, 348, 468, 588. Another 30 frames, half a second, pass before the machine moves on
    // at 618.
    EXPECT_EQ(shown, (std::vector<std::pair<long long, std::string>>{{0, "-"},
                                                                     {108, "five"},
                                                                     {228, "tier0"},
                                                                     {348, "tier1"},
                                                                     {468, "tier2"},
                                                                     {588, "-"},
                                                                     {618, "dispatched"}}));
    ASSERT_TRUE(PlayUntil([&] { return Idle(); }, 5));
    // The lines go on cycling while the machine is idle.
    EXPECT_TRUE(LinesController::instance->IsRunning("OneByOne"));
}

TEST_F(PresentationSceneTest, ASpinWithoutAWinReachesTheDispatcherHalfASecondAfterPaying) {
    ASSERT_NE(OpenMachine("New4HexbreaTheSnowQueen"), nullptr);
    MachineController* mc = MC();
    Script({NoWinGrid()});
    long long paid = -1, dispatched = -1;
    mc->AddDele_Processing([&] { paid = Time::frameCount; }, this);
    mc->OneSpin();
    ASSERT_TRUE(PlayUntil([&] { return paid >= 0; }, 10));
    ASSERT_TRUE(PlayUntil([&] {
        // The first frame outside the state is kept, and the test for a negative value stops later
        // calls from overwriting it. The state must already be set when the payment is seen, or
        // the difference would come out as 0.
        if (mc->StateOfSpin() != SpinStates::ShowFreeSpinWinAndRewardTransitions && dispatched < 0) dispatched = Time::frameCount;
        return dispatched >= 0;
    }, 5));
    // 30 frames are 0.5 s, the same pause that follows the last banner of a big win.
    EXPECT_EQ(dispatched - paid, 30);
    EXPECT_FALSE(WinAnimController::instance->txtWin->gameObject->activeSelf());
    EXPECT_TRUE(LinesController::instance->Lines.empty());
}

TEST_F(PresentationSceneTest, TheMermaidsFreeSpinsSwitchLayoutAndPicturesAndBack) {
    ASSERT_NE(OpenMachine("New3atkTheLittleMermaid"), nullptr);
    MachineController* mc = MC();
    auto* images = mc->_cardsImageSetting;
    // A copy of the picture in each card slot, in index order from 1 upwards, so that one
    // comparison covers the whole set.
    const auto slots = [&] {
        std::vector<SpritePtr> all;
        for (int t = 1; t < kCardTypeCount; ++t) all.push_back(*images->Slot(CardTypeFromIndex(t)));
        return all;
    };
    // Column positions are taken in the world and card positions within their column, followed by
    // the machine's own place and size. The order is the same at every call, so two snapshots can
    // be compared entry by entry.
    const auto layout = [&] {
        std::vector<Vector3> at;
        for (StackScript* s : mc->Stacks) {
            at.push_back(s->gameObject->position());
            for (CardScript* c : s->CardsList) at.push_back(c->gameObject->localPosition);
        }
        at.push_back(mc->gameObject->localPosition);
        at.emplace_back(mc->gameObject->size);
        return at;
    };
    // Both snapshots must be taken before the first spin, as they are what the return to the
    // normal mode is measured against.
    const std::vector<SpritePtr> normalPictures = slots();
    const std::vector<Vector3> normalLayout = layout();
    // Three scatters grant ten free spins; the free spins win nothing more.
    ResultGrid scatters = NoWinGrid();
    // One scatter each in columns 0, 2 and 4, on rows 0, 1 and 2.
    scatters[0][0] = scatters[2][1] = scatters[4][2] = C::Scatter;
    Script({scatters, NoWinGrid()});
    mc->OneSpin();
    ASSERT_TRUE(PlayUntil([&] { return mc->NowUseGameMode == GameMode::New3atkFreeSpin; }, 15));
    EXPECT_EQ(images->s_Wild, New3atkFreeSpin::instance->Special_Wild);
    EXPECT_NE(slots(), normalPictures);
    EXPECT_NE(layout(), normalLayout);
    // The display has measured the wider spacing of the free-spin reels; with the old 160 its
    // lines would miss the columns.
    EXPECT_FLOAT_EQ(LinesController::instance->_stackOffset, 168);
    // The mode changes at once but the pictures behind the reels fade, so the colours are read
    // only after 1.1 s.
    engine().RunFor(1.1f);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(FreeSpinModeSwitch::instance->listSgObjs.empty());
    for (Graphic* decoration : FreeSpinModeSwitch::instance->listSgObjs) EXPECT_FLOAT_EQ(decoration->color.a, 0);
    for (Image* image : FreeSpinModeSwitch::instance->FreeBackGround) EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(mc->Stacks[1]->gameObject->position().x - mc->Stacks[0]->gameObject->position().x, 168);
    // The title plate and the apron give way to the free-spin ones, as wide as the free-spin frame.
    for (const char* plate : {"Marquee", "Apron"}) {
        SCOPED_TRACE(plate);
        GameObject* normal = mc->gameObject->parent()->FindChild(plate);
        GameObject* free = mc->gameObject->parent()->FindChild(std::string(plate) + "FreeSpin");
        ASSERT_TRUE(normal && free);
        EXPECT_FLOAT_EQ(normal->GetComponent<Image>()->color.a, 0);
        EXPECT_FLOAT_EQ(free->GetComponent<Image>()->color.a, 1);
        EXPECT_GE(free->size.x, mc->gameObject->parent()->FindChild("ReelFrameFreeSpin")->size.x);
        // The free-spin plate comes directly after the normal one among its siblings, so it is
        // drawn over it with nothing in between.
        EXPECT_EQ(free->GetSiblingIndex(), normal->GetSiblingIndex() + 1);
    }
    // The series is over once its last spin is back at idle; the next spin returns to the normal mode.
    ASSERT_TRUE(PlayUntil([&] { return mc->FreeSpinTime == 0 && Idle(); }, 120));
    // The count is already 0 while the last free spin is still turning, which is why the wait
    // above asks for idle as well.
    EXPECT_EQ(mc->NowUseGameMode, GameMode::New3atkFreeSpin);
    mc->OneSpin();
    ASSERT_TRUE(PlayUntil([&] { return mc->NowUseGameMode == GameMode::New3atk; }, 5));
    // Pictures and positions are compared straight after the mode changes, without extra frames:
    // unlike the colours, they do not fade back.
    EXPECT_EQ(slots(), normalPictures);
    EXPECT_EQ(layout(), normalLayout);
    EXPECT_FLOAT_EQ(LinesController::instance->_stackOffset, 160);
    ASSERT_TRUE(PlayUntil([&] { return Idle(); }, 10));
    // The same time as on the way in, so that the fade back is over before the alphas are read.
    engine().RunFor(1.1f);
    FreeSpinModeSwitch* sw = FreeSpinModeSwitch::instance;
    for (Image* image : sw->NorBackGround) EXPECT_FLOAT_EQ(image->color.a, 1);
    for (Image* image : sw->FreeBackGround) EXPECT_FLOAT_EQ(image->color.a, 0);
    for (Graphic* decoration : sw->listSgObjs) EXPECT_FLOAT_EQ(decoration->color.a, 1);
    for (const char* plate : {"Marquee", "Apron"}) {
        EXPECT_FLOAT_EQ(mc->gameObject->parent()->FindChild(plate)->GetComponent<Image>()->color.a, 1) << plate;
        EXPECT_FLOAT_EQ(mc->gameObject->parent()->FindChild(std::string(plate) + "FreeSpin")->GetComponent<Image>()->color.a, 0)
            << plate;
    }
}

TEST_F(PresentationSceneTest, StickyWildsStickThroughASeriesAndClearAtItsEnd) {
    ASSERT_NE(OpenMachine("New1VamoTheElfOfTheRose"), nullptr);
    MachineController* mc = MC();
    New1VamoViscousWild* wilds = New1VamoViscousWild::instance;
    ResultGrid grant = NoWinGrid();
    grant[0][0] = grant[1][1] = grant[2][2] = C::FreeSpin;  // eight free spins
    ResultGrid wild = NoWinGrid();
    wild[2][0] = C::Wild;  // row 0 of column 3
    // Spin 1 grants the series, spin 2 brings the wild, and the last grid serves every spin after
    // that.
    Script({grant, wild, NoWinGrid()});
    mc->OneSpin();
    ASSERT_TRUE(PlayUntil([&] { return mc->NowUseGameMode == GameMode::New1VamoFreeSpin; }, 15));
    // First free spin: the wild lands; its overlay shows once the spin's wins are shown.
    ASSERT_TRUE(PlayUntil([&] { return wilds->Rell[2][0]; }, 10));
    // The mark is set as soon as the wild lands, but in this spin the reel's own card shows it and
    // so keeps its full size.
    EXPECT_EQ(mc->AllCardsList[2][1]->gameObject->localScale, Vector3(1, 1, 1));
    ASSERT_TRUE(PlayUntil([&] { return wilds->Wilds[2][0]->activeSelf(); }, 10));
    // The count is read during the first free spin. The next one lowers it by one, so left - 1
    // together with OnSpin picks out the second free spin, however many were granted.
    const int32_t left = mc->FreeSpinTime;
    // Later free spins: the cell is Wild whatever the reel shows, its card hidden under the overlay.
    ASSERT_TRUE(PlayUntil([&] { return mc->FreeSpinTime == left - 1 && mc->StateOfSpin() == SpinStates::OnSpin; }, 10));
    // This spin's scripted window is the plain NoWinGrid(), so the Wild in this cell comes from
    // the mark left by the spin before.
    EXPECT_EQ(mc->SlotsList_Result[2][0], C::Wild);
    EXPECT_EQ(mc->AllCardsList[2][1]->gameObject->localScale, Vector3(0, 0, 0));
    EXPECT_TRUE(wilds->Wilds[2][0]->activeSelf());
    // The series ends; with the next spin the marks and overlays go, and the mode returns.
    ASSERT_TRUE(PlayUntil([&] { return mc->FreeSpinTime == 0 && Idle(); }, 120));
    // The marks outlast the final free spin: being idle with no free spins left does not clear
    // them, the start of the next spin does.
    EXPECT_TRUE(wilds->Rell[2][0]);
    mc->OneSpin();
    ASSERT_TRUE(PlayUntil([&] { return mc->NowUseGameMode == GameMode::New1Vamo; }, 5));
    EXPECT_FALSE(wilds->Rell[2][0]);
    EXPECT_FALSE(wilds->Wilds[2][0]->activeSelf());
    EXPECT_TRUE(wilds->AllWild.empty());
    ASSERT_TRUE(PlayUntil([&] { return Idle(); }, 10));
    // With the mark gone, the cell shows the scripted symbol again and its card is back at full
    // size.
    EXPECT_EQ(mc->SlotsList_Result[2][0], NoWinGrid()[2][0]);
    EXPECT_EQ(mc->AllCardsList[2][1]->gameObject->localScale, Vector3(1, 1, 1));
}

}  // namespace
