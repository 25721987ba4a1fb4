// The pay table screen of every machine: the cells written from the machine's own paytable and pictures,
// the fixed page of the three-reel machines, and the line page with its grids.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "hud/PayInfo.h"
#include "hud/UIPayTable.h"
#include "machine/CardsImagesSetting.h"
#include "engine/ScrollRect.h"

class UIPayTableTest : public HudTest {
protected:
    UIPayTable* Open(const std::string& machine) {
        OpenMachine(machine);
        UIPayTable* table = UIPayTable::instance;
        if (!table) return nullptr;
        Tap(Top()->btnMenu);
        GameObject* entry = GameObject::Find("Paytable");
        if (!entry) return nullptr;
        Tap(entry->GetComponent<Button>());
        engine().RunFrames(30);
        return table;
    }
    static std::vector<PayInfo*> Shown(const UIPayTable* t) {
        std::vector<PayInfo*> shown;
        for (PayInfo* p : t->aryPay)
            if (p->gameObject->activeSelf()) shown.push_back(p);
        return shown;
    }
};

TEST(PayInfoTest, PayLinesLineUpTheRowsOfEveryCell) {
    struct Case { std::vector<int32_t> pays; int reels; const char* text; };
    const Case cases[] = {
        {{3, 50, 200, 1000}, 5, "2X = 3 X BET\n3X = 50 X BET\n4X = 200 X BET\n5X = 1000 X BET"},
        {{0, 30, 100, 300}, 5, "\n3X = 30 X BET\n4X = 100 X BET\n5X = 300 X BET"},
        {{0, 5}, 5, "\n3X = 5 X BET\n\n"},  // missing counts still break their rows
        {{2, 4, 8, 16}, 3, "2X = 2 X BET\n3X = 4 X BET\n4X = 8 X BET\n"},  // no pay beyond the reels
        {{}, 5, "\n\n\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(PayInfo::PayLines(c.pays, c.reels), c.text);
}

TEST_F(UIPayTableTest, TheMenuOpensTheScreenWithACellForEverySymbolTheMachineShows) {
    UIPayTable* t = Open("New3atkTheLittleMermaid");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->gameObject->activeSelf());
    EXPECT_TRUE(t->payPanel->activeSelf());
    EXPECT_FALSE(t->linePanel->activeSelf());
    EXPECT_TRUE(Top()->UTMask->activeSelf());
    EXPECT_EQ(t->txtTitle->text, " The Little Mermaid");
    const std::vector<PayInfo*> shown = Shown(t);
    // Every shown cell comes first, in order; the height follows their number.
    ASSERT_FALSE(shown.empty());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], t->aryPay[i]);
    EXPECT_EQ(t->payScroll->content->size.y, float(shown.size() * 200 + 400));
    const auto& pays = MC()->_cardsMultipleSetting.mul_Type_A1;
    bool found = false;
    for (PayInfo* p : shown)
        if (p->txtPay->text == PayInfo::PayLines(pays, 5)) found = true;
    EXPECT_TRUE(found) << "no cell shows A1's pays";
    // The close button hides it and its mask.
    Tap(t->btnClose);
    engine().RunFrames(30);
    EXPECT_FALSE(t->gameObject->activeSelf());
    EXPECT_FALSE(Top()->UTMask->activeSelf());
}

TEST_F(UIPayTableTest, AMachineWithoutAPictureHasNoCellForItAndOneRowLess) {
    UIPayTable* full = Open("New3atkTheLittleMermaid");
    ASSERT_TRUE(full);
    const size_t before = Shown(full).size();
    // The same machine with its A4 picture taken away builds one cell fewer.
    auto* pictures = const_cast<CardsImagesSetting*>(full->ciSetting);
    ASSERT_TRUE(pictures->GetSprite(CardType::A4));
    pictures->s_Type_A4 = nullptr;
    pictures->InitImagesList();
    full->InitPayTable();
    EXPECT_EQ(Shown(full).size(), before - 1);
    EXPECT_EQ(full->payScroll->content->size.y, float((before - 1) * 200 + 400));
}

TEST_F(UIPayTableTest, TheThreeReelMachineShowsItsFixedPageWithItsOwnPays) {
    UIPayTable* t = Open("Old18200B7TinderBox");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->Old18200B7->activeSelf());
    EXPECT_TRUE(Shown(t).empty());
    EXPECT_EQ(t->payScroll->content->size.y, 3600);
    ASSERT_FALSE(t->A1.empty());
    EXPECT_EQ(t->A1[0]->sprite, t->ciSetting->s_Type_A1);
    ASSERT_FALSE(t->oldPays.empty());
    const int32_t threeA1 = MC()->_cardsMultipleSetting.mul_Type_A1[1];
    EXPECT_TRUE(t->oldPays[0]->text.starts_with("3X = " + std::to_string(threeA1) + " X BET")) << t->oldPays[0]->text;
}

TEST_F(UIPayTableTest, TheLinePageMarksEveryPaylineAndOpeningItTwiceAddsNoCells) {
    UIPayTable* t = Open("New1VamoTheElfOfTheRose");
    ASSERT_TRUE(t);
    Tap(t->LineButton);
    ASSERT_TRUE(t->linePanel->activeSelf());
    EXPECT_FALSE(t->payPanel->activeSelf());
    const size_t lines = MC()->RewardLines.size();
    ASSERT_GT(lines, 0u);
    ASSERT_LE(lines, t->WinLine.size());
    auto cells = [&] {
        size_t n = 0;
        for (GameObject* g : t->WinLine) n += g->childCount();
        return n;
    };
    const size_t made = cells();
    EXPECT_EQ(made, lines * 15);  // five columns of three
    // The first line's red cells sit on the line's rows.
    std::vector<Image*> grid;
    for (int c = 0; c < t->WinLine[0]->childCount(); ++c) grid.push_back(t->WinLine[0]->GetChild(c)->GetComponent<Image>());
    ASSERT_EQ(grid.size(), 15u);
    for (int j = 0; j < 5; ++j)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(grid[size_t(3 * j + r)]->color == Color::white(), MC()->RewardLines[0][size_t(j)] != r) << j << r;
    for (size_t i = lines; i < t->WinLine.size(); ++i) EXPECT_FALSE(t->WinLine[i]->activeSelf());
    Tap(t->PayButton);
    Tap(t->LineButton);
    EXPECT_EQ(cells(), made);
}

TEST_F(UIPayTableTest, TheLineContentGrowsPastTheViewOnly) {
    UIPayTable t;
    EXPECT_EQ(t.LineContentHeight(20), 530);
    EXPECT_EQ(t.LineContentHeight(8), 0);  // 290 fits the view
    EXPECT_EQ(t.LineContentHeight(25), 650);
    EXPECT_EQ(t.LineContentHeight(30), 770);
}

// Every machine's pay page from the menu: each cell of a paying symbol shows the pays of the mode's own
// paytable, the table the math tool reads.
class EveryPayTableTest : public UIPayTableTest, public ::testing::WithParamInterface<MachineInfo> {};

TEST_P(EveryPayTableTest, OpensFromTheMenuWithThePaysOfItsMode) {
    const MachineInfo& row = GetParam();
    UIPayTable* t = Open(row.Name());
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->gameObject->activeSelf());
    if (row.mode == GameMode::Old18200B7) {
        EXPECT_TRUE(t->Old18200B7->activeSelf());
        return;
    }
    const CardsMultipleSetting table(row.mode);
    const int reels = int(MC()->SlotsList_Original.size());
    int checked = 0;
    for (PayInfo* cell : Shown(t)) {
        for (CardType type : {CardType::A1, CardType::A2, CardType::A3, CardType::A4, CardType::B1, CardType::B2, CardType::B3,
                              CardType::B4, CardType::B5}) {
            if (cell->imgIcon->sprite != t->ciSetting->GetSprite(type)) continue;
            EXPECT_EQ(cell->txtPay->text, PayInfo::PayLines(table.GetMultiple(type), reels)) << CardTypeName(type);
            ++checked;
        }
    }
    EXPECT_GE(checked, 6);
}

// A machine prints as its name in the test's report.
void PrintTo(const MachineInfo& m, std::ostream* out) { *out << m.Name(); }

INSTANTIATE_TEST_SUITE_P(EveryMachine, EveryPayTableTest, ::testing::ValuesIn(MachineTable::All()),
                         [](const auto& info) { return info.param.Name(); });
