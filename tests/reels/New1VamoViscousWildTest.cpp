#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "machine/CardsImagesSetting.h"
#include "machine/New1VamoViscousWild.h"

namespace {

class New1VamoViscousWildTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        MakeMachine(5, GameMode::New1VamoFreeSpin);
        GameObject* layer = GameObject::Create("StickyWilds");
        layer->SetActive(false);
        wilds = layer->AddComponent<New1VamoViscousWild>();
        std::vector<GameObject*>* columns[] = {&wilds->WildRell1, &wilds->WildRell2, &wilds->WildRell3, &wilds->WildRell4,
                                               &wilds->WildRell5};
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 3; ++r)
                columns[c]->push_back(GameObject::Create("Wild" + std::to_string(c) + std::to_string(r), layer));
        layer->SetActive(true);
        engine().RunFrames(1);
    }
    GameObject* Overlay(int c, int r) const { return wilds->Wilds[size_t(c)][size_t(r)]; }
    bool CardHidden(int c, int r) const {
        return mc->AllCardsList[size_t(c)][size_t(r + 1)]->gameObject->localScale == Vector3::zero();
    }
    int HiddenCards() const {
        int n = 0;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 3; ++r) n += CardHidden(c, r);
        return n;
    }
    // One spin as the machine plays it: the evaluation reads the marks, then the spin starts, the reels
    // stop (the machine marks the result's wilds) and, once the wins are shown, the overlays appear.
    void Spin(ResultGrid grid) {
        mc->stickyWilds = wilds->Rell;
        mc->WinResultList = mc->JudgeReward(grid);
        SetGrid(grid);
        mc->Dele_OnSpinStart.Raise();
        wilds->MarkWilds(mc->SlotsList_Result);
        wilds->ShowWildRell();
    }
    static ResultGrid Row(std::array<CardType, 5> middle, CardType rest = CardType::B4) {
        ResultGrid grid(5, ResultColumn{rest, rest, rest});
        for (int c = 0; c < 5; ++c) grid[size_t(c)][1] = middle[size_t(c)];
        return grid;
    }
    const SpinWinLine* MiddleLineWin() const {
        for (const SpinWinLine& w : mc->WinResultList)
            if (w.WinLine == SmallArray<int32_t, 6>{1, 1, 1, 1, 1}) return &w;
        return nullptr;
    }

    New1VamoViscousWild* wilds = nullptr;
};

TEST_F(New1VamoViscousWildTest, StartsWithNoMarksAndEveryOverlayHidden) {
    ASSERT_EQ(wilds->Wilds.size(), 5u);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) {
            EXPECT_FALSE(wilds->Rell[size_t(c)][size_t(r)]);
            EXPECT_FALSE(Overlay(c, r)->activeSelf());
        }
    EXPECT_TRUE(wilds->AllWild.empty());
}

TEST_F(New1VamoViscousWildTest, ACellIsMarkedOnceAndTurnsWildInTheGrid) {
    wilds->AddWild(2, 0);
    wilds->AddWild(2, 0);
    wilds->AddWild(4, 2);
    wilds->AddWild(5, 0);   // outside the window: ignored
    wilds->AddWild(0, -1);
    ASSERT_EQ(wilds->AllWild.size(), 2u);
    EXPECT_EQ(wilds->AllWild[0], Overlay(2, 0));
    EXPECT_EQ(wilds->AllWild[1], Overlay(4, 2));
    const ResultGrid grid = wilds->ReplaceRell(Filled(5, CardType::B1));
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(grid[size_t(c)][size_t(r)], (c == 2 && r == 0) || (c == 4 && r == 2) ? CardType::Wild : CardType::B1);
}

TEST_F(New1VamoViscousWildTest, AWildStaysThroughTheSeriesAndClearsAtItsEnd) {
    // First free spin: a wild lands in row 0 of column 3 and counts as any wild does.
    ResultGrid first = Filled(5, CardType::B4);
    first[2][0] = CardType::Wild;
    Spin(first);
    EXPECT_EQ(mc->SlotsList_Result[2][0], CardType::Wild);
    EXPECT_TRUE(wilds->Rell[2][0]);
    EXPECT_EQ(HiddenCards(), 0);  // its card still shows in the spin it landed in
    EXPECT_TRUE(Overlay(2, 0)->activeSelf());
    engine().RunFor(0.6f);
    EXPECT_EQ(Overlay(2, 0)->localScale, Vector3(1, 1, 1));  // the overlay's shake is over

    // Later free spins: the cell is Wild whatever the reel shows, and its card hides under the overlay.
    for (int spin = 0; spin < 3; ++spin) {
        Spin(Filled(5, CardType::B4));
        EXPECT_EQ(mc->SlotsList_Result[2][0], CardType::Wild);
        EXPECT_EQ(mc->AllCardsList[2][1]->TypeOfCard, CardType::Wild);
        EXPECT_TRUE(CardHidden(2, 0));
        EXPECT_EQ(HiddenCards(), 1);
        EXPECT_EQ(wilds->AllWild.size(), 1u);
    }

    // The series is over: no marks, no overlays, every card back.
    wilds->ClearWildRell();
    EXPECT_FALSE(wilds->Rell[2][0]);
    EXPECT_FALSE(Overlay(2, 0)->activeSelf());
    EXPECT_TRUE(wilds->AllWild.empty());
    EXPECT_EQ(HiddenCards(), 0);
    mc->SetMode(GameMode::New1Vamo);
    Spin(Filled(5, CardType::B4));
    EXPECT_EQ(mc->SlotsList_Result[2][0], CardType::B4);
}

TEST_F(New1VamoViscousWildTest, StickyWildsSubstituteButWildsAlonePayNothing) {
    mc->spinMultiple = 3;
    // Three wilds land in the middle row; the next spin's A1s complete a five-of-a-kind through them.
    Spin(Row({CardType::B1, CardType::Wild, CardType::Wild, CardType::Wild, CardType::B2}));
    Spin(Row({CardType::A1, CardType::B3, CardType::B5, CardType::B3, CardType::A1}));
    const SpinWinLine* line = MiddleLineWin();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->WinType, CardType::A1);
    EXPECT_EQ(line->WinNum, 5);
    EXPECT_GT(line->WinMultiple, 0);

    // With the whole middle row sticky, the line is wilds only: the free spins' wild pays are zero.
    Spin(Row({CardType::Wild, CardType::B3, CardType::B5, CardType::B3, CardType::Wild}));
    for (int c = 0; c < 5; ++c) EXPECT_EQ(mc->SlotsList_Result[size_t(c)][1], CardType::Wild);
    EXPECT_EQ(MiddleLineWin(), nullptr);
}

TEST_F(New1VamoViscousWildTest, TheFreeSpinModeSwapsInItsOwnPictures) {
    auto* images = machineObject->AddComponent<CardsImagesSetting>();
    mc->_cardsImageSetting = images;
    auto sprite = [](const char* name) { return std::make_shared<const Sprite>(name, 4, 4); };
    wilds->Normal_Wild = sprite("normal wild");
    wilds->Special_Wild = sprite("free wild");
    wilds->Normal_FreeSpin = sprite("normal freespin");
    wilds->Special_FreeSpin = sprite("free freespin");
    wilds->Normal_Type_B5 = sprite("normal b5");
    wilds->Special_Type_B5 = sprite("free b5");
    images->s_Scatter = sprite("scatter");
    wilds->ChangeImages(GameMode::New1VamoFreeSpin);
    EXPECT_EQ(images->s_Wild->name, "free wild");
    EXPECT_EQ(images->s_FreeSpin->name, "free freespin");
    EXPECT_EQ(images->s_Type_B5->name, "free b5");
    EXPECT_EQ(images->s_Scatter->name, "scatter");
    wilds->ChangeImages(GameMode::New3atk);  // not a mode of these machines: nothing changes
    EXPECT_EQ(images->s_Wild->name, "free wild");
    wilds->ChangeImages(GameMode::New1Vamo);
    EXPECT_EQ(images->s_Wild->name, "normal wild");
    EXPECT_EQ(images->s_FreeSpin->name, "normal freespin");
    EXPECT_EQ(images->s_Type_B5->name, "normal b5");
}

}  // namespace
