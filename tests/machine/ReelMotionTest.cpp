// The look of moving reels: a column at speed shows streaked copies of its pictures, a column that stopped
// shows the sharp symbol pictures of its result (from the bounce on), and the row-by-row start drops its
// long falls streaked and lands them sharp.
#include <gtest/gtest.h>

#include <string>

#include "../scenes/MachineSceneFixture.h"
#include "assets/MotionArt.h"
#include "engine/Image.h"
#include "machine/CardsImagesSetting.h"

namespace {
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }
}  // namespace

class ReelMotionTest : public MachineSceneTest {
protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        RegisterMotionArt();
    }
    SpritePtr Sharp(CardType type) { return MC()->_cardsImageSetting->GetSprite(type); }
    // The card shows the sharp picture of its result symbol.
    void ExpectSharpResult(CardScript* card) {
        EXPECT_EQ(card->motion, CardMotion::Sharp);
        EXPECT_EQ(card->shownType, card->TypeOfCard);
        EXPECT_EQ(card->CardImage->sprite, Sharp(card->TypeOfCard));
    }
};

TEST_F(ReelMotionTest, AColumnAtSpeedShowsStreakedPicturesAndStopsOnSharpSymbols) {
    MachineController* mc = OpenBareMachine("New3atkTheLittleMermaid");
    ASSERT_TRUE(mc && mc->isReady);
    // The bounce starts as a column stops: from there on every card of that column is sharp.
    int bounces = 0;
    mc->Dele_OnStackStop.Add(
        [&](StackScript* stack) {
            ++bounces;
            for (size_t k = 1; k < stack->CardsList.size(); ++k) ExpectSharpResult(stack->CardsList[k]);
        },
        this);
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();
    // Half a second in, every column runs at full speed: every card shows the long streak of the picture it
    // carries, a copy the size of the sharp picture.
    engine().RunFor(0.5f);
    ASSERT_EQ(mc->StateOfSpin(), SpinStates::OnSpin);
    for (StackScript* stack : mc->Stacks)
        for (CardScript* card : stack->CardsList) {
            SCOPED_TRACE(stack->ColIndex);
            const SpritePtr sharp = Sharp(card->shownType);
            ASSERT_NE(sharp, nullptr);
            EXPECT_EQ(card->motion, CardMotion::Full);
            EXPECT_EQ(card->CardImage->sprite->name, MotionArt::kPrefix + sharp->name);
            EXPECT_EQ(card->CardImage->sprite->width, sharp->width);
            EXPECT_EQ(card->CardImage->sprite->height, sharp->height);
        }
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(bounces, 5);
    for (size_t c = 0; c < mc->AllCardsList.size(); ++c)
        for (size_t k = 1; k < mc->AllCardsList[c].size(); ++k) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(k));
            CardScript* card = mc->AllCardsList[c][k];
            ExpectSharpResult(card);
            EXPECT_EQ(card->TypeOfCard, mc->SlotsList_Result[c][k - 1]);
        }
}

TEST_F(ReelMotionTest, AnEarlyStopAlsoRestsOnSharpSymbols) {
    MachineController* mc = OpenBareMachine("New3atkTheLittleMermaid");
    ASSERT_TRUE(mc && mc->isReady);
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();
    engine().RunFor(0.2f);
    ASSERT_TRUE(mc->CanStopEarly());
    mc->MachineSpin();  // the player stops the reels
    ASSERT_TRUE(RunUntilIdle());
    for (const auto& column : mc->AllCardsList)
        for (size_t k = 1; k < column.size(); ++k) ExpectSharpResult(column[k]);
}

TEST_F(ReelMotionTest, TheRowByRowStartDropsLongFallsStreakedAndLandsThemSharp) {
    MachineController* mc = OpenBareMachine("New2FishmanTheTinSoldier");
    ASSERT_TRUE(mc && mc->isReady);
    mc->forcedResult = NoWinGrid();
    mc->OneSpin();
    // The bottom row falls first: 0.5 s after the start it is on its way, three rows above its cell.
    engine().RunFor(0.6f);
    for (const auto& column : mc->AllCardsList) {
        CardScript* bottom = column[3];
        EXPECT_EQ(bottom->motion, CardMotion::Slow);
        EXPECT_TRUE(StartsWith(bottom->CardImage->sprite->name, MotionArt::kSlowPrefix)) << bottom->CardImage->sprite->name;
        // The top row drops one row only: no streak.
        EXPECT_EQ(column[1]->motion, CardMotion::Sharp);
    }
    ASSERT_TRUE(RunUntilIdle());
    engine().RunFor(0.5f);  // the card above the window lands last
    for (const auto& column : mc->AllCardsList)
        for (size_t k = 1; k < column.size(); ++k) ExpectSharpResult(column[k]);
}

TEST_F(ReelMotionTest, APictureTheLoaderCannotStreakStaysSharp) {
    MachineController* mc = OpenBareMachine("New3atkTheLittleMermaid");
    ASSERT_TRUE(mc && mc->isReady);
    auto made = std::make_shared<Sprite>("", 160, 160);  // a picture made in place, with no path
    LogCapture log;
    StackScript* stack = mc->Stacks[0];
    EXPECT_EQ(stack->MotionPicture(made, CardMotion::Full), made);
    EXPECT_EQ(stack->MotionPicture(Sharp(CardType::A1), CardMotion::Sharp), Sharp(CardType::A1));
    EXPECT_NE(stack->MotionPicture(Sharp(CardType::A1), CardMotion::Slow), Sharp(CardType::A1));
    for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.type, LogType::Error) << line.text;
}
