// The treasure map of every machine: the draw at spin start and its chances, the first fragment's tip that
// waits for its button, the map filling and the box game it opens, one box a game, the win stored as due
// together with the emptied map before it is shown and paid once at Collect (or at the next start after a
// crash), a full map left by an earlier run, damaged counts, the leave confirmation, the developer's
// forcing flag and the autoplay choices that play it to the end.
#include <gtest/gtest.h>

#include "JournalRows.h"

#include <nlohmann/json.hpp>

#include "BonusFixture.h"
#include "bonus/ExtraBonus.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "machine/TestTool.h"
#include "reels/BonusGameWinNum.h"
#include "scenes/ExtraBonusScene.h"
#include "scenes/PresentationBuilders.h"
#include "services/MyExtension.h"

namespace {
constexpr const char* kMachine = "New1VamoTheElfOfTheRose";

int64_t StoredCount() { return PlayerPrefs::GetInt(ExtraBonus::kMapCountKey, -1); }

// The treasure-box rows of the money journal.
std::vector<nlohmann::json> BoxWins() { return JournalRows("bonusWin"); }
}  // namespace

class ExtraBonusTest : public BonusTest {
protected:
    void SetUp() override {
        BonusTest::SetUp();
        TestTool::ClearFlags();
    }
    void TearDown() override {
        ExtraBonus::ShowInterstitial = nullptr;
        TestTool::ClearFlags();
        BonusTest::TearDown();
    }

    // The machine with its dispatcher, the bonus games' win summary and the map as the scene builds them.
    ExtraBonus* OpenMap() {
        OpenBareMachine(kMachine, nullptr, [](MachineSceneParts& parts) {
            BuildMachineHud(parts);
            BuildWinPresentation(parts);
            BuildExtraBonus(parts);
        });
        dispatcher = SpecialRewardController::instance;
        MakeToolkit();
        return ExtraBonus::instance;
    }

    // A spin with no other reward reaches the treasure step of the dispatcher.
    void TreasureStep() {
        RewardPhase({});
        dispatcher->StartSpecailState();
    }
    // This spin brought a fragment; its treasure step follows.
    void Fragment(ExtraBonus* map) {
        map->isNeedShowMap = true;
        map->cardScrollTrans = map->gameObject;
        TreasureStep();
    }
    bool Idle() { return MC()->StateOfSpin() == SpinStates::Idle; }
    // The box game waits for its pick (every box has grown in).
    bool WaitForBoxes(ExtraBonus* map) {
        return RunUntil([map] { return map->IsBoxGameOpen() && map->AutoPlayChoiceCount() == int(map->btnBox.size()); },
                        10);
    }
    // The opened box draws band r (0..99), then `within` inside the band.
    static void ScriptMultiplier(int r, int within) {
        ScriptedRandom& script = Random::Script();
        script.PushInt(r);
        script.PushInt(within);
    }
};

TEST_F(ExtraBonusTest, TheFirstFragmentShowsTheTipAndWaitsForItsButton) {
    ExtraBonus* map = OpenMap();
    ASSERT_TRUE(map);
    Fragment(map);
    EXPECT_TRUE(map->firstMapTipPanel->activeSelf());
    engine().RunFrames(600);  // ten seconds: the fragment waits for the player, the machine does not
    EXPECT_EQ(ExtraBonus::MapCount(), 0);
    EXPECT_TRUE(map->firstMapTipPanel->activeSelf());
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(map->NeedShowMap());
    EXPECT_EQ(map->RandomExtraBonus(), 0);  // no second fragment before the tip's is counted
    ASSERT_EQ(map->AutoPlayChoiceCount(), 1);

    LogCapture log;
    map->btnStartCollectMap->Click();
    map->btnStartCollectMap->Click();  // a double tap counts one fragment
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_FALSE(map->firstMapTipPanel->activeSelf());
    EXPECT_TRUE(map->IsMapShown());
    EXPECT_FALSE(map->isNeedShowMap);
    ASSERT_TRUE(RunUntil([map] { return map->txtMapTip->text == "1/10"; }, 4));
    EXPECT_EQ(map->txtMapRate->text, "1/10");
    EXPECT_TRUE(map->listMaps[0]->gameObject->activeSelf());
    EXPECT_FALSE(map->listMaps[1]->gameObject->activeSelf());
    EXPECT_TRUE(RunUntil([map] { return !map->IsMapShown(); }, 4));
    EXPECT_FALSE(log.Contains("StartSpecailState outside the reward phase"));  // handed back once, at the tip
}

TEST_F(ExtraBonusTest, AFragmentFliesOntoItsSlotAndTheMachineGoesOn) {
    PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, 4);
    ExtraBonus* map = OpenMap();
    Fragment(map);
    EXPECT_EQ(StoredCount(), 5);
    EXPECT_TRUE(map->IsMapShown());
    EXPECT_EQ(map->txtMapTip->text, "4/10");  // the count moves when the fragment lands
    EXPECT_TRUE(map->imgMapAnim->gameObject->activeSelf());
    ASSERT_TRUE(RunUntil([map] { return map->txtMapTip->text == "5/10"; }, 3));
    EXPECT_TRUE(map->listMaps[4]->gameObject->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return Idle(); }, 3));
    EXPECT_FALSE(map->IsBoxGameOpen());
    EXPECT_FALSE(map->imgMapAnim->gameObject->activeSelf());
}

// The draw at spin start: one number of a hundred from the game stream, below the count's chance.
TEST_F(ExtraBonusTest, TheDrawAtSpinStartFollowsTheChanceOfTheCount) {
    ExtraBonus* map = OpenMap();
    struct Case {
        int32_t count;
        bool freeSpins, shown;
        int r;
        bool found;
    };
    const Case cases[] = {{2, false, false, 12, true}, {2, false, false, 13, false}, {3, false, false, 13, true},
                          {3, false, false, 17, true}, {3, false, false, 18, false}, {9, false, false, 7, true},
                          {9, false, false, 8, false}, {3, true, false, 0, false},   {3, false, true, 0, false},
                          {10, false, false, 0, false}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, c.count);
        MC()->FreeSpinTime = c.freeSpins ? 5 : 0;
        map->mapPanel->SetActive(c.shown);
        ScriptedRandom& script = Random::Script();
        script.PushInt(c.r);
        map->AroundStart();
        EXPECT_EQ(map->isNeedShowMap, c.found) << c.count << " r " << c.r;
        EXPECT_EQ(map->cardScrollTrans != nullptr, c.found);
        EXPECT_EQ(script.Remaining(), 0u) << "the draw is made whatever the chance";
    }
    MC()->FreeSpinTime = 0;
}

TEST_F(ExtraBonusTest, TheNinthFragmentFillsTheMapAndTheBoxPaysItsMultiplierTimesTheBet) {
    PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, 9);
    ExtraBonus* map = OpenMap();
    MC()->BetCoinsNow = 2000;
    MC()->WinCoinsNow = 50;
    const int64_t before = Data()->TotalCoins();
    const int64_t totalWinBefore = MachineController::totalWin;
    int adverts = 0;
    ExtraBonus::ShowInterstitial = [&adverts] { ++adverts; };
    Fragment(map);
    ASSERT_TRUE(WaitForBoxes(map));
    // Full, the map keeps its ten fragments until a box is opened.
    EXPECT_EQ(StoredCount(), 10);
    EXPECT_EQ(map->txtTotalBet->text, MyExtension::ToValue(int64_t{2000}));
    EXPECT_EQ(map->AutoPlayChoiceCount(), int(map->btnBox.size()));
    EXPECT_FALSE(Idle());

    ScriptMultiplier(50, 4);  // 3 + 4 = 7
    map->btnBox[2]->Click();
    map->btnBox[2]->Click();
    map->btnBox[0]->Click();  // one box a game
    EXPECT_EQ(map->randBet, std::vector<int32_t>{7});
    EXPECT_EQ(map->winCredits, 14000);
    EXPECT_EQ(map->txtMultiplay->text, "7");
    EXPECT_EQ(map->btnBox[2]->gameObject->GetComponentInChildren<Text>(true)->text, "7");
    // Stored the moment it is decided: due with the emptied map, the wallet not yet moved.
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(Data()->DueCount(), 1);
    EXPECT_EQ(Data()->TotalCoins(), before);
    EXPECT_EQ(map->txtMapTip->text, "0/10");
    EXPECT_EQ(map->AutoPlayChoiceCount(), 0);

    engine().RunFrames(40);  // past 0.5 s: the other boxes show their decoys in grey
    for (Button* box : map->btnBox) {
        if (box == map->btnBox[2]) continue;
        EXPECT_FALSE(box->gameObject->GetComponentInChildren<Text>(true)->text.empty());
        EXPECT_EQ(box->gameObject->GetComponent<Image>()->color, map->colorGray);
    }
    ASSERT_TRUE(RunUntil([map] { return map->IsResultShown(); }, 3));
    EXPECT_EQ(adverts, 1);
    ASSERT_TRUE(RunUntil([map] { return map->txtWinCredits->text == "14,000"; }, 3));
    ASSERT_EQ(map->AutoPlayChoiceCount(), 1);
    GameObject* collect = map->resultPanel->FindDeep("btnMapCollect");
    ASSERT_TRUE(collect);
    collect->GetComponent<Button>()->Click();
    collect->GetComponent<Button>()->Click();
    EXPECT_EQ(Data()->TotalCoins(), before + 14000);
    EXPECT_EQ(Data()->DueCount(), 0);
    EXPECT_EQ(MachineController::totalWin, totalWinBefore + 14000);
    EXPECT_EQ(MC()->WinCoinsNow, 50);  // the spin's own win stays as it was
    ASSERT_EQ(BoxWins().size(), 1u);
    EXPECT_EQ(BoxWins()[0]["amount"], 14000);
    ASSERT_TRUE(RunUntil([this] { return Idle(); }, 3));
    EXPECT_FALSE(BonusGameWinNum::instance && BonusGameWinNum::instance->IsOpen());
    EXPECT_TRUE(RunUntil([map] { return !map->IsMapShown(); }, 2));
    EXPECT_EQ(Data()->TotalCoins(), before + 14000);
}

// A run that ends between the pick and Collect: the stored win is paid once by the next start, never again.
TEST_F(ExtraBonusTest, ACrashBetweenThePickAndCollectPaysTheWinOnceAtTheNextStart) {
    PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, 10);
    ExtraBonus* map = OpenMap();
    MC()->BetCoinsNow = 100;
    const int64_t before = Data()->TotalCoins();
    TreasureStep();
    ASSERT_TRUE(WaitForBoxes(map));
    ScriptMultiplier(99, 10);  // 30
    map->AutoPlayChoose(1);
    EXPECT_EQ(Data()->DueCount(), 1);
    // The profile's next start, as after a kill: the due is paid there.
    Object::DestroyImmediate(manager);
    manager = GameManager::Create();
    EXPECT_EQ(Data()->TotalCoins(), before + 3000);
    EXPECT_EQ(Data()->DueCount(), 0);
    EXPECT_EQ(StoredCount(), 0);
    // What was left of the show finds nothing more to pay.
    ASSERT_TRUE(RunUntil([map] { return map->AutoPlayChoiceCount() == 1; }, 4));
    map->AutoPlayChoose(0);
    EXPECT_EQ(Data()->TotalCoins(), before + 3000);
    EXPECT_EQ(BoxWins().size(), 1u);
}

TEST_F(ExtraBonusTest, LeavingTheMachineWithTheResultOnScreenPaysItThen) {
    PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, 10);
    ExtraBonus* map = OpenMap();
    MC()->BetCoinsNow = 100;
    const int64_t before = Data()->TotalCoins();
    TreasureStep();
    ASSERT_TRUE(WaitForBoxes(map));
    ScriptMultiplier(85, 0);  // 1
    map->AutoPlayChoose(0);
    Object::DestroyImmediate(map->gameObject);
    EXPECT_EQ(Data()->TotalCoins(), before + 100);
    EXPECT_EQ(Data()->DueCount(), 0);
    // Its hooks on the dispatcher went with it.
    EXPECT_FALSE(SpecialRewardController::IsNeedShowMap);
    EXPECT_FALSE(SpecialRewardController::ARoundEnd);
}

// A full map left by a run that ended before its box was opened opens the box game at the next treasure step.
TEST_F(ExtraBonusTest, AFullMapFoundAtMachineStartOpensTheBoxGame) {
    PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, 10);
    ExtraBonus* map = OpenMap();
    EXPECT_EQ(map->txtMapTip->text, "10/10");
    EXPECT_EQ(map->RandomExtraBonus(), 0);  // a full map takes no fragment
    EXPECT_FALSE(map->isNeedShowMap);
    TreasureStep();
    EXPECT_TRUE(map->IsMapShown());
    ASSERT_TRUE(WaitForBoxes(map));
    EXPECT_EQ(StoredCount(), 10);
    EXPECT_FALSE(map->NeedShowMap());  // not offered twice while its game is open
}

TEST_F(ExtraBonusTest, AnUnreadableCountIsTakenAsNoFragments) {
    ExtraBonus* map = OpenMap();
    ASSERT_TRUE(map);
    const std::function<void()> damages[] = {[] { PlayerPrefs::SetString(ExtraBonus::kMapCountKey, "lots"); },
                                             [] { PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, 11); },
                                             [] { PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, -2); }};
    for (const auto& damage : damages) {
        damage();
        LogCapture log;
        EXPECT_EQ(ExtraBonus::MapCount(), 0);
        EXPECT_TRUE(log.Contains("\"MapCount\""));
        EXPECT_FALSE(map->NeedShowMap());
    }
    PlayerPrefs::DeleteKey(ExtraBonus::kMapCountKey);
    LogCapture quiet;
    EXPECT_EQ(ExtraBonus::MapCount(), 0);
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(ExtraBonusTest, TheLeaveConfirmationNamesTheFragmentsAndLeavesAtOnceWithoutAny) {
    ExtraBonus* map = OpenMap();
    int left = 0;
    map->ShowExitLevelTipPanel(true, [&left] { ++left; });
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(map->exitLevelTipPanel->activeSelf());

    PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, 4);
    map->ShowExitLevelTipPanel(true);
    EXPECT_TRUE(map->exitLevelTipPanel->activeSelf());
    EXPECT_EQ(map->txtExitTip->text, "You will lose 4/10 treasure\nmap fragments you have\ncollected.");
    map->OnBtnCancel();
    EXPECT_FALSE(map->exitLevelTipPanel->activeSelf());
    EXPECT_EQ(left, 1);
    map->ShowExitLevelTipPanel(true);
    map->exitLevelTipPanel->FindDeep("btnMapExit")->GetComponent<Button>()->Click();
    EXPECT_EQ(left, 2);  // the kept call
    EXPECT_EQ(StoredCount(), 4);  // leaving takes nothing away
}

// The autoplay driver's choices play the map from its first fragment and from a full map to the machine's idle.
TEST_F(ExtraBonusTest, AutoplayChoicesPlayTheMapToTheEnd) {
    for (int32_t start : {0, 9}) {
        PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, start);
        ExtraBonus* map = OpenMap();
        MC()->BetCoinsNow = 500;
        const int64_t before = Data()->TotalCoins();
        Fragment(map);
        int choices = 0;
        ASSERT_TRUE(RunUntil([&] {
            if (map->AutoPlayChoiceCount() > 0) {
                map->AutoPlayChoose(map->AutoPlayChoiceCount() - 1);
                ++choices;
            }
            return Idle();
        }, 20)) << start;
        if (start == 0) {
            EXPECT_EQ(choices, 1);
            EXPECT_EQ(StoredCount(), 1);
            EXPECT_EQ(Data()->TotalCoins(), before);
        } else {
            EXPECT_EQ(choices, 2);  // a box, then Collect
            EXPECT_EQ(StoredCount(), 0);
            ASSERT_EQ(map->randBet.size(), 1u);
            EXPECT_EQ(Data()->TotalCoins(), before + 500 * map->randBet[0]);
        }
        EXPECT_EQ(map->AutoPlayChoiceCount(), 0);
    }
}

// The whole machine scene: the developer's flag brings a fragment on the next spin, and the state reports it.
TEST_F(ExtraBonusTest, TheForcingFlagBringsAFragmentOnTheNextSpin) {
    PlayerPrefs::SetInt(ExtraBonus::kMapCountKey, 3);
    ASSERT_TRUE(OpenMachine(kMachine));
    ASSERT_TRUE(ExtraBonus::instance);
    EXPECT_EQ(StateReport::Capture()["treasureMap"]["count"], 3);
    ASSERT_TRUE(TestTool::SetFlag("map"));
    MC()->forcedResult = NoWinGrid();
    MC()->MachineSpin();
    ASSERT_TRUE(RunUntil([] { return ExtraBonus::instance->isNeedShowMap || ExtraBonus::MapCount() == 4; }, 10));
    ASSERT_TRUE(RunUntilIdle(20));
    EXPECT_EQ(StoredCount(), 4);
    EXPECT_FALSE(TestTool::isNeedMap);
    const nlohmann::json state = StateReport::Capture()["treasureMap"];
    EXPECT_EQ(state["count"], 4);
    EXPECT_EQ(state["due"], false);
    EXPECT_EQ(state["boxGame"], false);
}
