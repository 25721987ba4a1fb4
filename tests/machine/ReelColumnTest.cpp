// The reel columns and cards: a scrolling column shows its real strip, cards settle in home order with a
// bounce and a sound per column, the card above the window shows only while its column moves, the
// three-reel alignment, the row-by-row start and the end-of-spin view.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../scenes/MachineSceneFixture.h"
#include "machine/CardsImagesSetting.h"
#include "machine/CardsTypeSetting.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "machine/AnimEnd.h"
#include "machine/SpinAnimRowByRow.h"

namespace {
using C = CardType;

// Three-reel strips of 72: reel 1 and 2 alternate symbols and blanks, reel 3 likewise with a jackpot.
std::string OldStrips() {
    std::string text;
    const char* pattern[3][4] = {{"A1", "Null", "B1", "Null"}, {"B2", "Null", "A2", "Null"}, {"B3", "Null", "Jackpot", "Null"}};
    for (int reel = 0; reel < 3; ++reel)
        for (int i = 0; i < 72; ++i) {
            if (!text.empty()) text += ',';
            text += pattern[reel][i % 4];
        }
    return text;
}
}  // namespace

class ReelColumnTest : public MachineSceneTest {};

TEST_F(ReelColumnTest, AScrollingColumnShowsItsStripFromARandomStartWrappingAtTheEnd) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    const ReelStrip& strip = mc->SlotsList_Original[0];
    const int length = static_cast<int>(strip.size());
    ScriptedRandom& window = Random::Script();
    for (int c = 0; c < 5; ++c) window.PushInt(0);  // the window draw (replaced below)
    // Where the pictures start is only the look of the spin: it comes from the presentation stream.
    Random::ScriptPresentation().PushInt(length - 3);  // column 1 starts three pictures before the end
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();

    StackScript* column = mc->Stacks[0];
    std::map<CardScript*, int> slot;
    for (CardScript* card : column->CardsList) slot[card] = card->VectorIndex;
    std::vector<CardType> seen;
    for (int f = 0; f < 200 && mc->StateOfSpin() != SpinStates::OnStop; ++f) {
        engine().RunFrames(1);
        if (!column->CanAnima) break;
        for (CardScript* card : column->CardsList) {
            if (card->VectorIndex == 0 && slot[card] != 0) seen.push_back(card->shownType);
            slot[card] = card->VectorIndex;
        }
    }
    ASSERT_GE(seen.size(), 8u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], strip[(length - 3 + i) % length]) << i;
    ASSERT_TRUE(RunUntilIdle());
}

TEST_F(ReelColumnTest, CardsSettleInTheirHomeSlotsWithOneBounceAndOneSoundPerColumn) {
    MachineController* mc = OpenBareMachine("New3atkTheSnowMan");
    std::vector<Vector3> home;
    for (StackScript* s : mc->Stacks) home.push_back(s->gameObject->localPosition);
    std::vector<std::vector<Vector3>> cardHome;
    for (StackScript* s : mc->Stacks) {
        cardHome.emplace_back();
        for (CardScript* card : s->CardsList) cardHome.back().push_back(card->gameObject->localPosition);
    }
    std::map<StackScript*, int> stops;
    mc->Dele_OnStackStop.Add([&](StackScript* s) { ++stops[s]; }, this);
    AudioSource::Recording()->Clear();
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();
    float lowest = 0;
    bool aboveSeen = false;
    for (int f = 0; f < 60 * 5; ++f) {
        engine().RunFrames(1);
        lowest = std::min(lowest, mc->Stacks[0]->gameObject->localPosition.y - home[0].y);
        if (mc->Stacks[0]->CanAnima && mc->AllCardsList[0][0]->CardImage->color.a == 1.0f) aboveSeen = true;
    }
    EXPECT_EQ(mc->StateOfSpin(), SpinStates::Idle);
    for (StackScript* s : mc->Stacks) EXPECT_EQ(stops[s], 1);
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/cardStop"), 5);
    EXPECT_NEAR(lowest, -20.0f, 1.0f);
    EXPECT_TRUE(aboveSeen);
    for (size_t c = 0; c < mc->Stacks.size(); ++c) {
        EXPECT_EQ(mc->Stacks[c]->gameObject->localPosition, home[c]);
        const auto& cards = mc->Stacks[c]->CardsList;
        for (size_t k = 0; k < cards.size(); ++k) {
            EXPECT_EQ(cards[k]->VectorIndex, static_cast<int>(k));
            EXPECT_NEAR(cards[k]->gameObject->localPosition.y, cardHome[c][k].y, 0.01f) << c << "," << k;
        }
        // The card above the window is unseen again once its column rests.
        EXPECT_EQ(cards[0]->CardImage->color.a, 0.0f);
    }
}

TEST_F(ReelColumnTest, TheThreeReelMachineShowsBlanksBesideSymbolsAndSymbolsBesideBlanks) {
    Resources::AddText("CardTypeData/Old18200B7", OldStrips());
    MachineController* mc = OpenBareMachine("Old18200B7TinderBox");
    ASSERT_TRUE(mc && mc->isReady);
    ASSERT_EQ(mc->Stacks.size(), 3u);
    mc->forcedResult = Grid({{C::B1, C::A1, C::B1}, {C::Null, C::Null, C::Null}, {C::Jackpot, C::A2, C::B3}});
    bool settled = false;
    mc->AddDele_Processing([&] { settled = true; }, this);
    mc->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return settled; }, 6));
    auto shown = [&](int column, int row) { return mc->AllCardsList[column][row + 1]->TypeOfCard; };
    // A symbol in the middle row stands between two blanks.
    EXPECT_EQ(shown(0, 1), C::A1);
    EXPECT_EQ(shown(0, 0), C::Null);
    EXPECT_EQ(shown(0, 2), C::Null);
    // A special symbol beside the middle row is counted by the evaluation, so it stays in sight.
    EXPECT_EQ(shown(2, 0), C::Jackpot);
    EXPECT_EQ(shown(2, 2), C::Null);
    // A blank in the middle row stands between two symbols (picked without specials).
    EXPECT_EQ(shown(1, 1), C::Null);
    for (int row : {0, 2}) {
        EXPECT_NE(shown(1, row), C::Null);
        EXPECT_FALSE(CardsTypeSetting::IsSpecialType(shown(1, row)));
    }
    // The evaluation saw the drawn window, not the display.
    EXPECT_EQ(mc->SlotsList_Result[0][0], C::B1);
    EXPECT_EQ(mc->SlotsList_Result[1][0], C::Null);
    ASSERT_TRUE(RunUntilIdle());
    Resources::RemoveText("CardTypeData/Old18200B7");
}

TEST_F(ReelColumnTest, TheThreeReelMachineShowsEveryJackpotTheEvaluationCounts) {
    Resources::AddText("CardTypeData/Old18200B7", OldStrips());
    MachineController* mc = OpenBareMachine("Old18200B7TinderBox");
    ASSERT_TRUE(mc && mc->isReady);
    // Reel 3 of each window, the other two reels a blank and a symbol in the middle.
    const struct {
        ResultColumn third;
        ResultColumn shown;
    } cases[] = {
        {{C::Jackpot, C::Jackpot, C::Jackpot}, {C::Jackpot, C::Jackpot, C::Jackpot}},
        {{C::Jackpot, C::A2, C::Jackpot}, {C::Jackpot, C::A2, C::Jackpot}},
        {{C::Jackpot, C::Jackpot, C::B3}, {C::Jackpot, C::Jackpot, C::Null}},
        {{C::B3, C::Jackpot, C::Null}, {C::Null, C::Jackpot, C::Null}},
    };
    for (const auto& c : cases) {
        mc->forcedResult = Grid({{C::B1, C::Null, C::B2}, {C::Null, C::A1, C::Null}, c.third});
        bool settled = false;
        mc->AddDele_Processing([&] { settled = true; }, this);
        mc->OneSpin();
        ASSERT_TRUE(RunUntil([&] { return settled; }, 6));
        mc->RemoveDele_Processing(this);
        for (int row = 0; row < 3; ++row) {
            CardScript* card = mc->AllCardsList[2][row + 1];
            EXPECT_EQ(card->TypeOfCard, c.shown[row]) << row;
            EXPECT_EQ(card->shownType, c.shown[row]) << row;
            EXPECT_EQ(card->CardImage->sprite, mc->_cardsImageSetting->GetSprite(c.shown[row])) << row;
        }
        // The Jackpots on screen are the Jackpots the evaluation counted.
        int shownJackpots = 0;
        for (const auto& column : mc->AllCardsList)
            for (size_t k = 1; k < column.size(); ++k) shownJackpots += column[k]->TypeOfCard == C::Jackpot;
        EXPECT_EQ(shownJackpots, std::count(c.third.begin(), c.third.end(), C::Jackpot));
        for (const SpinWinLine& win : mc->WinResultList) {
            if (win.WinType == C::Jackpot && win.listWinCard.size() > 1) {
                EXPECT_EQ(win.WinNum, shownJackpots);
            }
        }
        ASSERT_TRUE(RunUntilIdle());
    }
    Resources::RemoveText("CardTypeData/Old18200B7");
}

TEST_F(ReelColumnTest, TheRowByRowStartDropsTheResultAndHandsOverWhenTheTopRowLands) {
    MachineController* mc = OpenBareMachine("New2FishmanTheTinSoldier");
    ASSERT_NE(mc->gameObject->GetComponent<SpinAnimRowByRow>(), nullptr);
    std::vector<std::pair<SpinStates, long long>> states;
    long long started = -1, paid = -1;
    mc->AddDele_OnSpinStart([&] { started = Time::frameCount; }, this);
    mc->AddDele_Processing([&] { paid = Time::frameCount; }, this);
    AudioSource::Recording()->Clear();
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return started >= 0; }, 1));
    // The player cannot stop this start early.
    engine().RunFrames(10);
    mc->MachineSpin();
    EXPECT_EQ(mc->StateOfSpin(), SpinStates::OnSpin);
    ASSERT_TRUE(RunUntil([&] { return paid >= 0; }, 3));
    // Slot 1 falls last-but-one: 0.5 + 2 x 0.3 s of delay and 0.3 s of fall after the spin started.
    EXPECT_NEAR(double(paid - started), 1.4 * 60, 2.0);
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(0.5f);  // the card above the window lands last
    EXPECT_EQ(AudioSource::Recording()->CountPlays("Sound/Clip/alienCardStop"), 3);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(mc->AllCardsList[c][0]->gameObject->localScale, Vector3(0, 0, 0));
        for (int r = 0; r < 3; ++r) {
            CardScript* card = mc->AllCardsList[c][r + 1];
            EXPECT_EQ(card->TypeOfCard, NoWinGrid()[c][r]);
            EXPECT_NEAR(card->gameObject->localPosition.y, mc->Stacks[0]->OneHeight * (-r), 0.01f);
        }
    }
}

TEST_F(ReelColumnTest, TheEndOfSpinViewTakesEachColumnWhenItHasStopped) {
    MachineController* mc = OpenBareMachine("New2FishmanTheNightingale", [](MachineInfo& s) { s.endView = true; });
    ASSERT_NE(AnimEnd::instance, nullptr);
    GameObject* rest = AnimEnd::instance->AnimEndView;
    ASSERT_NE(rest, nullptr);
    const Vector3 world = mc->Stacks[2]->gameObject->position();
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();
    ASSERT_TRUE(RunUntilIdle());
    for (StackScript* s : mc->Stacks) EXPECT_EQ(s->gameObject->parent(), rest);
    EXPECT_EQ(mc->Stacks[2]->gameObject->position(), world);
    // A second spin scrolls the columns where they now stand.
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();
    ASSERT_TRUE(RunUntil([&] { return mc->StateOfSpin() == SpinStates::OnSpin; }, 1));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(mc->SlotsList_Result, NoWinGrid());

    // With the view opened, the first cards start at their column's origin and drop 960 before the end.
    AnimEnd::instance->NeedOpenView = true;
    AnimEnd::instance->StackAnimBegin();
    for (StackScript* s : mc->Stacks) EXPECT_EQ(s->gameObject->parent(), AnimEnd::instance->MachineView);
    EXPECT_EQ(AnimEnd::instance->FisrtCard[1]->localPosition, Vector3(0, 0, 0));
    AnimEnd::instance->StackAnimReadyToEnd(1);
    EXPECT_EQ(AnimEnd::instance->FisrtCard[1]->localPosition.y, -960.0f);
}

TEST_F(ReelColumnTest, AChangeOfModeReadsTheStripsOfTheNewMode) {
    MachineController* mc = OpenBareMachine("New1VamoTheElfOfTheRose");
    auto normal = LevelData::instance().ReadCardsType(GameMode::New1Vamo);
    auto free = LevelData::instance().ReadCardsType(GameMode::New1VamoFreeSpin);
    ASSERT_TRUE(normal && free);
    EXPECT_EQ(mc->SlotsList_Original[0], (*normal)[0]);
    mc->ChangeGameMode(GameMode::New1VamoFreeSpin);
    EXPECT_EQ(mc->NowUseGameMode, GameMode::New1VamoFreeSpin);
    EXPECT_EQ(mc->SlotsList_Original[0], (*free)[0]);
    EXPECT_EQ(mc->_cardsMultipleSetting.CurrentMode(), GameMode::New1VamoFreeSpin);
    const int lines = mc->RewardLinesNumber;
    mc->ChangeGameMode(GameMode::New1Vamo);
    EXPECT_EQ(mc->SlotsList_Original[0], (*normal)[0]);
    EXPECT_EQ(mc->RewardLinesNumber, lines);
}
