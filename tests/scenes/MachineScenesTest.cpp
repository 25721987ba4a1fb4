// The twelve machine scenes as the game builds them: each opens ready to play with its settings row's
// mode, columns, start style, pictures for every symbol of its strips and its own music.
#include <gtest/gtest.h>

#include <set>

#include "MachineSceneFixture.h"
#include "machine/CardsImagesSetting.h"
#include "engine/Image.h"
#include "machine/SpinAnimRowByRow.h"

class MachineScenesTest : public MachineSceneTest {};

TEST_F(MachineScenesTest, EveryMachineOpensReadyWithItsSettingsRow) {
    ASSERT_EQ(MachineTable::All().size(), 12u);
    std::set<std::string> names;
    for (const MachineInfo& row : MachineTable::All()) {
        SCOPED_TRACE(row.Name());
        names.insert(row.Name());
        EXPECT_TRUE(IsMachineLevel(row.level));
        EXPECT_EQ(MachineTable::Find(row.Name()), &row);
        EXPECT_EQ(row.family, GameModeName(row.mode));
        EXPECT_EQ(row.Music(), "Sound/Bgm/" + row.Name());
        EXPECT_EQ(row.columns, ReelCountOf(row.mode));

        Engine::Get().Reset();
        SetUp();
        AudioSource::Recording()->Clear();
        MachineController* mc = OpenMachine(row.Name());
        ASSERT_NE(mc, nullptr);
        ASSERT_TRUE(mc->isReady);
        EXPECT_EQ(SceneManager::ActiveSceneName(), row.Name());
        EXPECT_EQ(mc->NowUseGameMode, row.mode);
        EXPECT_EQ(static_cast<int>(mc->Stacks.size()), row.columns);
        EXPECT_EQ(mc->totalCardsCount, row.columns * 4);
        EXPECT_EQ(mc->gameObject->GetComponent<SpinAnimRowByRow>() != nullptr, row.startStyle == StartStyle::RowByRow);
        EXPECT_FLOAT_EQ(mc->StackStopFastTime, row.stackStopFastTime);
        ASSERT_NE(mc->BGM, nullptr);
        engine().RunFor(1.0f);  // the music fades in after the old one has faded out
        EXPECT_GE(AudioSource::Recording()->CountPlays(row.Music()), 1);
        for (const ReelStrip& strip : mc->SlotsList_Original)
            for (CardType t : strip) EXPECT_NE(mc->_cardsImageSetting->GetSprite(t), nullptr) << CardTypeName(t);
        // The window shows symbols of the machine at once.
        for (const auto& column : mc->AllCardsList)
            for (size_t r = 1; r < column.size(); ++r) EXPECT_NE(column[r]->CardImage->sprite, nullptr);
    }
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(MachineTable::Find("LobbyScene"), nullptr);
}
