// The chest picks of the two New1Vamo machines, built by their scene builders on a bare machine and started
// by the dispatcher: the drawn prizes in their chests, the one pick paid at the moment it is made, every prize
// shown, the summary after the game's delay and the hand back; a second tap, the autoplay choices, the rules'
// own game agreeing with the component, the scene data's check and each game's own looks.
#include <gtest/gtest.h>

#include "core/ListedRng.h"

#include <deque>
#include <string>
#include <vector>

#include "BonusFixture.h"
#include "bonus/New1TheElfOfTheRoseBonus.h"
#include "bonus/New1VamoTrodOnTheLoafBonus.h"
#include "core/ChestPickRules.h"
#include "engine/AnimatedPicture.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "reels/BonusGameWinNum.h"
#include "scenes/BonusScenes.h"
#include "services/MyExtension.h"

namespace {

using C = CardType;

// What sets the two games apart for the shared tests. closeDelay is in seconds from the pick to
// the summary, fliesCoins tells whether a pick adds one coin group under the toolkit, and sound is
// the clip counted after a pick.
struct ChestGame {
    const char* machine;
    GameObject* (*build)(GameObject*, Image*);
    float closeDelay;
    bool fliesCoins;
    const char* sound;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChestGame. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const ChestGame& g, std::ostream* out) { *out << g.machine; }

const ChestGame kElf{"New1VamoTheElfOfTheRose", BuildNew1TheElfOfTheRoseBonus, 2.0f, true, "Sound/Clip/Scene/OpenChestAC"};
const ChestGame kLoaf{"New1VamoTrodOnTheLoaf", BuildNew1VamoTrodOnTheLoafBonus, 4.0f, false, "Sound/Clip/btnFastBonus"};

// The result becomes part of the test name, which GoogleTest limits to letters, digits and
// underscores and needs to be different for each parameter.
std::string GameName(const testing::TestParamInfo<ChestGame>& info) { return info.param.machine; }

}  // namespace

// Runs either game through one set of helpers. OpenGame has to come first: it fills the pointers
// that the helpers below follow without a null check.
class ChestPickFixture : public BonusTest {
protected:
    // The game's machine with its dispatcher, the game built on the overlay and wired to BonusFather, the
    // toolkit and a win summary.
    void OpenGame(const ChestGame& g, int64_t bet = 1000) {
        // The game is built inside the callback because its parent, the overlay, is handed over
        // there. The HUD builder in the same callback brings the dispatcher that is read right
        // after.
        MachineController* mc = OpenBareMachine(g.machine, nullptr, [this, &g](MachineSceneParts& parts) {
            BuildMachineHud(parts);
            gameObject_ = g.build(parts.overlay, nullptr);
        });
        // The ASSERT macros need a function that returns void, which is why OpenGame leaves its
        // results in fields instead of returning them.
        ASSERT_NE(mc, nullptr);
        dispatcher = SpecialRewardController::instance;
        ASSERT_NE(gameObject_, nullptr);
        dispatcher->BonusFather = gameObject_;
        game = gameObject_->GetComponent<BonusGameFrame>();
        // The object holds one of the two games, so one cast gives a pointer and the other null.
        // Chests, Rewards, Values and WinCoins choose their side by testing elf.
        elf = dynamic_cast<New1TheElfOfTheRoseBonus*>(game);
        loaf = dynamic_cast<New1VamoTrodOnTheLoafBonus*>(game);
        tool = MakeToolkit();
        GameObject* summaryObject = GameObject::Create("Summary");
        summary = summaryObject->AddComponent<BonusGameWinNum>();
        summary->OK = GameObject::Create("OK", summaryObject)->AddComponent<Button>();
        summary->BonusGameWinNumText = GameObject::Create("Total", summaryObject)->AddComponent<Text>();
        // A prize is a multiple of the total bet, so at the default of 1,000 a drawn 30 is worth
        // 30,000 coins.
        mc->BetCoinsNow = bet;
        engine().RunFrames(1);
    }

    // The dispatcher starts the game on a spin with three Bonus symbols; the row draw r and the five keys
    // are scripted, then the summary's rate draw and the diamond draw (neither opens anything).
    ScriptedRandom& Start(int r, std::vector<uint8_t> keys = {0, 1, 2, 3, 4}) {
        // The order of the pushes is the order of use: r has to come before the summary's integer,
        // or the row would be drawn from the wrong one. The script is returned so that a test can
        // check how much of it is left.
        ScriptedRandom& script = Random::Script();
        script.PushInt(r);
        for (uint8_t k : keys) script.PushByte(k);
        script.PushInt(0);
        script.PushFloat(0.5f);
        // The win list and the reward state have to be in place before the dispatcher is called,
        // since the call belongs to that phase of the spin.
        RewardPhase({SpinWinLine(C::Bonus, 3)});
        dispatcher->StartSpecailState();
        return script;
    }

    std::vector<Button*>& Chests() { return elf ? elf->Chests : loaf->Chests; }
    std::vector<Text*>& Rewards() { return elf ? elf->Rewards : loaf->Rewards; }
    ChestPickRules::Prizes& Values() { return elf ? elf->RewardValue : loaf->RewardValue; }
    int64_t WinCoins() const { return elf ? elf->winCoins : loaf->winCoins; }
    void Pick(int i) { Chests()[size_t(i)]->Click(); }
    // Counts each text's own active flag, not its visibility, so hiding the whole game does not
    // change the result.
    int ShownRewards() {
        int n = 0;
        for (Text* t : Rewards()) n += t->gameObject->activeSelf();
        return n;
    }

    GameObject* gameObject_ = nullptr;
    BonusGameFrame* game = nullptr;
    New1TheElfOfTheRoseBonus* elf = nullptr;
    New1VamoTrodOnTheLoafBonus* loaf = nullptr;
    AnimTool* tool = nullptr;
    BonusGameWinNum* summary = nullptr;
};

// Each test of this class runs once for either game. The looks tests below take no parameter and
// open the game they are about.
class ChestPickBonusTest : public ChestPickFixture, public testing::WithParamInterface<ChestGame> {};
class ChestPickLooksTest : public ChestPickFixture {};

INSTANTIATE_TEST_SUITE_P(BothGames, ChestPickBonusTest, testing::Values(kElf, kLoaf), GameName);

TEST_P(ChestPickBonusTest, TheSceneDataHoldsUpAndEveryPictureExists) {
    OpenGame(GetParam());
    EXPECT_EQ(game->CheckSceneData(), "");
    EXPECT_FALSE(gameObject_->activeSelf());
    // The argument true includes inactive objects. It is needed here because the game is still
    // hidden, as the line above checks.
    for (Image* image : gameObject_->GetComponentsInChildren<Image>(true))
        EXPECT_NE(image->sprite, nullptr) << image->gameObject->name;
}

TEST_P(ChestPickBonusTest, TheStartShowsTheBoardAtOnceWithTheDrawnRowInItsChests) {
    OpenGame(GetParam());
    // r picks the row, the keys its order; the prize texts show the coins at a total bet of 1,000.
    struct Case {
        int r;
        std::vector<uint8_t> keys;
        ChestPickRules::Prizes values;
        std::vector<std::string> texts;
    };
    // The prizes are ordered by ascending key, and equal keys keep their table order. With keys
    // 200, 10, 10, 99, 0 the row 5, 10, 20, 30, 50 starts with its fifth prize, then the second,
    // third and fourth, and ends with the first. The values of r lie on the row borders: 887 is
    // the last of the first row, 888 and 989 bound the second, 990 begins the third.
    const Case cases[] = {
        {887, {200, 10, 10, 99, 0}, {50, 10, 20, 30, 5}, {"50K", "10K", "20K", "30K", "5000"}},
        {888, {0, 1, 2, 3, 4}, {15, 30, 60, 90, 150}, {"15K", "30K", "60K", "90K", "150K"}},
        {989, {4, 3, 2, 1, 0}, {150, 90, 60, 30, 15}, {"150K", "90K", "60K", "30K", "15K"}},
        {990, {9, 9, 9, 9, 8}, {500, 50, 100, 200, 300}, {"500K", "50K", "100K", "200K", "300K"}},
    };
    for (const Case& c : cases) {
        // The case before was started but never picked or closed, so the game is hidden and the
        // dispatcher put back to its first step by hand.
        gameObject_->SetActive(false);
        dispatcher->Step = 0;
        ScriptedRandom& script = Start(c.r, c.keys);
        ASSERT_TRUE(gameObject_->activeSelf());
        EXPECT_TRUE(game->RewardFather->activeSelf()) << "no entry transition";
        // The two left are the summary's integer and the diamond float. The count is the same in
        // every case, so leftovers of an earlier case must not add up.
        EXPECT_EQ(script.Remaining(), 2u) << "the start draws the row and five keys, nothing more";
        EXPECT_EQ(Values(), c.values) << c.r;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(Rewards()[i]->text, c.texts[i]) << c.r << " chest " << i;
            EXPECT_FALSE(Rewards()[i]->gameObject->activeSelf());
            EXPECT_TRUE(Chests()[i]->interactable);
        }
        EXPECT_EQ(game->AutoPlayChoiceCount(), 5);
    }
}

TEST_P(ChestPickBonusTest, APickIsPaidAtOnceAndTheSummaryFollowsAfterTheGamesDelay) {
    const ChestGame& g = GetParam();
    OpenGame(g);
    const int64_t coins = Data()->TotalCoins();
    const int64_t wonBefore = MachineController::totalWin;
    MC()->WinCoinsNow = 300;
    Start(888, {200, 10, 10, 99, 0});  // chests 150, 30, 60, 90, 15 (x 1,000)
    // Taken after the start and before the pick, so the difference shows the coin group of the
    // pick alone.
    const int coinGroups = tool->gameObject->childCount();

    // No frame runs between this click and the checks below, so the payment and the reveal have to
    // happen inside the click itself.
    Pick(0);
    EXPECT_EQ(WinCoins(), 150000);
    EXPECT_EQ(Data()->TotalCoins(), coins + 150000);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::BonusWin), 150000);
    EXPECT_EQ(MachineController::totalWin, wonBefore + 150000);
    // The prize is added to what the spin had already won: 300 + 150,000.
    EXPECT_EQ(MC()->WinCoinsNow, 150300);
    EXPECT_EQ(AudioSource::Recording()->CountPlays(g.sound), 1);
    EXPECT_EQ(tool->gameObject->childCount(), coinGroups + (g.fliesCoins ? 1 : 0));
    // Every prize is shown; nothing can be picked any more.
    EXPECT_EQ(ShownRewards(), 5);
    for (Button* chest : Chests()) EXPECT_FALSE(chest->interactable);
    EXPECT_EQ(game->AutoPlayChoiceCount(), 0);

    // The two runs bracket the delay by 0.05 s on either side: for a delay of 2 s the summary is
    // still closed at 1.95 s and open at 2.05 s.
    engine().RunFor(g.closeDelay - 0.05f);
    EXPECT_FALSE(summary->IsOpen());
    engine().RunFor(0.1f);
    ASSERT_TRUE(summary->IsOpen());
    EXPECT_EQ(summary->BonusGameWinNumText->text, "150,000");
    summary->OK->Click();
    // No transition: the game is gone at once and the machine goes back to its cycle.
    EXPECT_FALSE(gameObject_->activeSelf());
    EXPECT_FALSE(game->RewardFather->activeSelf());
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
    EXPECT_EQ(Data()->TotalCoins(), coins + 150000) << "closing the summary adds nothing";
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::BonusWin), 150000);
}

TEST_P(ChestPickBonusTest, TapsAfterThePickPickNothing) {
    OpenGame(GetParam());
    Start(0);  // chests 5, 10, 20, 30, 50
    const int64_t coins = Data()->TotalCoins();
    Pick(0);
    Pick(0);
    Pick(4);
    // A direct call goes past the button and its interactable flag, so the game itself has to
    // refuse a second pick. Chest 4 holds 50, so paying it would add 50,000 and show in the
    // wallet. GetReward is called on the concrete type of whichever game is open.
    if (elf) elf->GetReward(4);
    if (loaf) loaf->GetReward(4);
    game->AutoPlayChoose(0);
    EXPECT_EQ(WinCoins(), 5000);
    EXPECT_EQ(Data()->TotalCoins(), coins + 5000);
    // Longer than both delays, 2 s and 4 s, so the summary is open in either game. The second OK
    // must neither pay nor disturb the idle machine.
    engine().RunFor(5.0f);
    summary->OK->Click();
    summary->OK->Click();
    EXPECT_EQ(Data()->TotalCoins(), coins + 5000);
    EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
}

TEST_P(ChestPickBonusTest, LeavingDuringTheShowKeepsThePrizeAndPaysNothingMore) {
    OpenGame(GetParam());
    Start(990);  // chests 50, 100, 200, 300, 500
    const int64_t coins = Data()->TotalCoins();
    Pick(4);
    // The 500 x 1,000 coins were paid in the pick, so removing the game takes nothing back. Six
    // seconds outlast both delays: a close still pending would have opened the summary by then.
    Object::Destroy(gameObject_);
    engine().RunFor(6.0f);
    EXPECT_FALSE(summary->IsOpen());
    EXPECT_EQ(Data()->TotalCoins(), coins + 500000);
    EXPECT_EQ(DataManager::instance->RunTotal(CoinFlow::BonusWin), 500000);
}

TEST_P(ChestPickBonusTest, AutoplayPlaysAsTheRulesPlay) {
    OpenGame(GetParam());
    // The same draws give the rules' game and the component the same coins: the row, the keys, then the
    // player's choice among the five open chests.
    struct Case {
        int r;
        std::vector<uint8_t> keys;
        int choice;
    };
    // With keys 3, 1, 4, 1, 5 the first row lies as 10, 30, 5, 20, 50, so choice 0 wins 10,000.
    // The second case lies as 30, 150, 90, 60, 15 and choice 2 wins 90,000. The third reverses its
    // row and choice 4 wins 50,000. Equal keys in the last leave the row as it is, and choice 3
    // wins 30,000.
    const Case cases[] = {{100, {3, 1, 4, 1, 5}, 0}, {900, {255, 0, 128, 64, 32}, 2}, {995, {9, 8, 7, 6, 5}, 4},
                          {887, {1, 1, 1, 1, 1}, 3}};
    EXPECT_EQ(game->AutoPlayChoiceCount(), 0) << "nothing is asked before the game starts";
    for (const Case& c : cases) {
        const int64_t coins = Data()->TotalCoins();
        dispatcher->Step = 0;
        Start(c.r, c.keys);
        ASSERT_EQ(game->AutoPlayChoiceCount(), 5);
        game->AutoPlayChoose(c.choice);
        EXPECT_EQ(game->AutoPlayChoiceCount(), 0);

        // The answers are listed in the order the rules ask for them: row, five keys, then the
        // choice. The bet is read from the machine so that both sides multiply by the same amount.
        ListedRng rng{{uint32_t(c.r)}, {}};
        for (uint8_t k : c.keys) rng.answers.push_back(k);
        rng.answers.push_back(uint32_t(c.choice));
        const int64_t expected = PlayChestPick(rng, MC()->BetCoinsNow);
        EXPECT_EQ(WinCoins(), expected) << c.r;
        EXPECT_EQ(Data()->TotalCoins(), coins + expected);

        // To the end: the summary answered, the game hidden, the machine idle.
        engine().RunFor(GetParam().closeDelay + 0.1f);
        ASSERT_TRUE(summary->IsOpen());
        summary->OK->Click();
        EXPECT_FALSE(gameObject_->activeSelf());
        EXPECT_EQ(MC()->StateOfSpin(), SpinStates::Idle);
    }
}

TEST_P(ChestPickBonusTest, ADamagedTableIsNamedAndAGameStartedAnywayReadsNothingOutOfRange) {
    OpenGame(GetParam());
    const std::string name = elf ? "New1TheElfOfTheRoseBonus" : "New1VamoTrodOnTheLoafBonus";
    // These are references to the game's own lists, so the edits below damage the live component
    // and not a copy.
    std::vector<Button*>& chests = Chests();
    std::vector<Text*>& rewards = Rewards();
    Text* fourth = rewards[3];

    rewards[3] = rewards[1];
    EXPECT_EQ(game->CheckSceneData(), name + ".Rewards[3]: the same object as entry 1");
    rewards[3] = nullptr;
    EXPECT_EQ(game->CheckSceneData(), name + ".Rewards[3]: missing");
    // Put back before the next damage, so that the next message can only come from the short list
    // of chests.
    rewards[3] = fourth;
    // Popping the entry leaves the button in the scene. The pointer is kept to check at the end
    // that the game did not touch it.
    Button* last = chests.back();
    chests.pop_back();
    EXPECT_EQ(game->CheckSceneData(), name + ".Chests: 4 entries, 5 needed");
    rewards.pop_back();

    // Started anyway, with four chests and four texts, it plays what it has.
    Start(0);
    EXPECT_EQ(game->AutoPlayChoiceCount(), 4);
    // Index 4 is the first one past the shortened lists and -1 lies below them. Both have to be
    // refused without deciding the game.
    if (elf) elf->GetReward(4), elf->GetReward(-1);
    if (loaf) loaf->GetReward(4), loaf->GetReward(-1);
    EXPECT_FALSE(game->IsDecided());
    game->AutoPlayChoose(3);
    // The keys 0 to 4 keep the row in order, so the fourth chest still holds 30, worth 30,000.
    EXPECT_EQ(WinCoins(), 30000);
    EXPECT_TRUE(game->IsDecided());
    EXPECT_TRUE(last->interactable) << "a chest outside the table is left alone";
}

TEST_F(ChestPickLooksTest, TheRoseGardenLightsThePickedChestsGlowAndSwaysItsBaskets) {
    OpenGame(kElf);
    ASSERT_NE(elf, nullptr);
    Start(0);
    for (Image* glow : elf->Light) {
        EXPECT_FALSE(glow->gameObject->activeSelf());
        EXPECT_EQ(glow->sprite, elf->LightOff);
    }
    ASSERT_FALSE(elf->Basket.empty());
    for (AnimatedPicture* basket : elf->Basket) {
        EXPECT_GE(basket->timeScale, 0.8f);
        EXPECT_LE(basket->timeScale, 2.0f);
    }
    Pick(2);
    // A pick turns on all the glow objects, and the sprite tells them apart: the picked chest gets
    // LightOn, the others LightOff.
    for (size_t i = 0; i < elf->Light.size(); ++i) {
        EXPECT_TRUE(elf->Light[i]->gameObject->activeSelf());
        EXPECT_EQ(elf->Light[i]->sprite, i == 2 ? elf->LightOn : elf->LightOff) << i;
    }
    // The picked prize shakes and settles back at its own size.
    engine().RunFor(2.1f);
    EXPECT_NEAR(elf->Rewards[2]->gameObject->localScale.x, 1.0f, 1e-4f);
}

TEST_F(ChestPickLooksTest, TheLoafBreaksOpenInItsOwnSpotAndTheNextPlayStartsWhole) {
    OpenGame(kLoaf);
    ASSERT_NE(loaf, nullptr);
    Start(0);
    ASSERT_EQ(loaf->animators.size(), 5u);
    // The lists are paired by index: animator i has to sit under the parent of chest i, or a pick
    // would open a loaf in another spot. The chest's own image has alpha 0 while its button still
    // takes the click.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(loaf->Chests[i]->gameObject->GetComponent<Image>()->color.a, 0.0f) << "only the loaf is seen";
        EXPECT_TRUE(loaf->animators[i]->gameObject->IsChildOf(loaf->Chests[i]->gameObject->parent()));
        EXPECT_FALSE(loaf->ChestsAnim[i]->activeSelf());
    }
    Pick(1);
    EXPECT_TRUE(loaf->ChestsAnim[1]->activeSelf());
    EXPECT_FALSE(loaf->animators[1]->gameObject->activeSelf());
    EXPECT_TRUE(loaf->animators[0]->gameObject->activeSelf());
    ASSERT_NE(loaf->cutAnim, nullptr);
    // The effect is a copy of cutAnim placed directly under the picked chest, found by the suffix
    // that copies get in their name. A local position of zero puts it on that chest.
    GameObject* cut = loaf->Chests[1]->gameObject->FindChild(loaf->cutAnim->name + "(Clone)");
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->activeInHierarchy());
    EXPECT_EQ(cut->localPosition, Vector3::zero());
    // At 3.1 s the effect's 3 s are over while the summary, due at 4 s, has not opened yet.
    engine().RunFor(3.1f);
    EXPECT_EQ(loaf->Chests[1]->gameObject->FindChild(loaf->cutAnim->name + "(Clone)"), nullptr) << "the effect is gone after 3 s";

    // Brings the time since the pick to 4.1 s, past this game's delay of 4 s, so that OK has an
    // open summary to answer.
    engine().RunFor(1.0f);
    summary->OK->Click();
    dispatcher->Step = 0;
    // The second play reuses the same objects, so the start has to undo the first pick: whole loaf
    // shown, broken one hidden, prizes covered, chests open again.
    Start(0);
    EXPECT_TRUE(loaf->animators[1]->gameObject->activeSelf());
    EXPECT_FALSE(loaf->ChestsAnim[1]->activeSelf());
    EXPECT_EQ(ShownRewards(), 0);
    EXPECT_EQ(loaf->AutoPlayChoiceCount(), 5);
}

TEST_F(ChestPickLooksTest, TheLoafGameNeedsOneAnimatorPerSpot) {
    OpenGame(kLoaf);
    // The stray one belongs to no chest but lies under RewardFather and is counted with the five.
    // An extra entry could shift the pairing of animators and chests by index.
    GameObject* extra = GameObject::Create("StrayAnimator", loaf->RewardFather);
    extra->AddComponent<Animator>();
    EXPECT_EQ(loaf->CheckSceneData(), "New1VamoTrodOnTheLoafBonus.animators: 6 entries, 5 needed");
}

TEST_F(ChestPickLooksTest, BothGamesDrawFromTheSameTable) {
    // Both sides of each row border and two values near the ends. No machine is opened, as the
    // draws are static functions that need no scene.
    for (int r : {0, 887, 888, 989, 990, 999}) {
        // Each call uses up one number, so r is pushed again for the second game. The rules' own
        // function takes r directly.
        Random::Script().PushInt(r);
        const auto elfRow = New1TheElfOfTheRoseBonus::GetBonusProbability();
        Random::Script().PushInt(r);
        EXPECT_EQ(New1VamoTrodOnTheLoafBonus::GetBonusProbability(), elfRow) << r;
        EXPECT_EQ(elfRow, ChestPickPrizes::GetBonusProbability(r));
    }
}
