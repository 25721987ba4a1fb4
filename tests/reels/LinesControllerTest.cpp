/*
 * Drives a payline display through the events of a hidden machine and checks the lines, colours,
 * lit cells and symbol animations that come of it. Tests make the machine first and the display
 * second, because the display measures the reel columns during the one frame that MakeLines runs.
 * A spin then takes a fixed order: write the grid, raise the spin start with its wins, which
 * builds one record per win at once, and raise the settled event, which starts the OneByOne cycle.
 * After that only engine frames move things on, at 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/Polyline.h"
#include "reels/CardAnimaController.h"
#include "reels/LinesController.h"

namespace {

class LinesControllerTest : public PresentationTest {
protected:
    // The display over the machine's window centre, its line template and (optionally) an animation table.
    LinesController* MakeLines(CardAnimaController* table = nullptr) {
        GameObject* holder = GameObject::Create("LinesHolder");
        display = GameObject::Create("Lines", holder);
        lines = display->AddComponent<LinesController>();
        GameObject* line = GameObject::Create("TempLine", Templates());
        line->AddComponent<Polyline>()->lineWidth = 8;
        line->SetActive(false);
        // The template has to be in place before the frame below, since by the end of that frame
        // it already holds its points.
        lines->TempLine = line;
        lines->CA = table;
        engine().RunFrames(1);  // first frame: geometry, pictures, subscriptions
        return lines;
    }
    // An animation table whose templates are plain objects named after their slot.
    CardAnimaController* MakeTable(std::initializer_list<std::pair<const GameObject**, const char*>> slots) {
        GameObject* holder = GameObject::Create("CardAnima");
        holder->SetActive(false);
        auto* table = holder->AddComponent<CardAnimaController>();
        for (auto [slot, name] : slots) *slot = GameObject::Create(name, Templates());
        holder->SetActive(true);
        return table;
    }
    // The machine's spin start and settled reels, as its cycle raises them.
    void StartSpin(std::vector<SpinWinLine> wins) {
        // The wins go in before the event is raised, because the display builds its records from
        // this list during the raise itself: tests read Lines straight afterwards without running
        // a frame.
        mc->WinResultList = std::move(wins);
        mc->Dele_OnSpinStart.Raise();
    }
    void Settle() { mc->Dele_Processing.Raise(); }
    // The comparison is exact, so a picture that is dimmed, tinted or part-way through a fade does
    // not count. A five-column window with nothing dimmed gives 5 x 3 = 15.
    int LitCount() const {
        int n = 0;
        for (auto& column : lines->CardImages)
            for (Image* picture : column) n += picture->color == LinesController::kLit;
        return n;
    }
    // Both indices count from 0, with row 0 at the top, and there is no range check: c must be
    // below the column count and r below 3.
    bool Lit(int c, int r) const { return lines->CardImages[size_t(c)][size_t(r)]->color == LinesController::kLit; }

    // Both pointers are null until MakeLines has run, so LitCount and Lit may only be called after
    // it.
    GameObject* display = nullptr;
    LinesController* lines = nullptr;
};

TEST_F(LinesControllerTest, PaylinesEnterHalfAColumnLeftAndLeaveHalfAColumnRight) {
    MakeMachine(5);
    MakeLines();
    EXPECT_FLOAT_EQ(lines->_stackOffset, 160);
    // CardHeight holds a reel column, not a measure: the first stack is expected here, compared as
    // a pointer.
    EXPECT_EQ(lines->CardHeight, mc->Stacks[0]);
    // The fixture does not set this link; the display makes it while MakeLines runs.
    EXPECT_EQ(mc->LineController, lines);
    EXPECT_EQ(display->anchoredPosition(), Vector2(0, 0));

    struct Case {
        std::vector<int32_t> line;
        std::vector<Vector3> points;
    };
    // Column c lies at x = (c - 2) * 160 and row r at y = (1 - r) * 160, so row 2 in column 2
    // becomes {0, -160}. The two extra points stand half a column, 80, beyond the outer columns at
    // -400 and 400, and take the height of the cell next to them.
    const std::vector<Case> cases = {
        {{1, 1, 1, 1, 1}, {{-400, 0}, {-320, 0}, {-160, 0}, {0, 0}, {160, 0}, {320, 0}, {400, 0}}},
        {{0, 1, 2, 1, 0}, {{-400, 160}, {-320, 160}, {-160, 0}, {0, -160}, {160, 0}, {320, 160}, {400, 160}}},
        {{2, 2, 0, 2, 2}, {{-400, -160}, {-320, -160}, {-160, -160}, {0, 160}, {160, -160}, {320, -160}, {400, -160}}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines->TransVec(c.line), c.points);

    // The line template is made for five columns and two lead points, with rounded corners and ends.
    auto* renderer = lines->TempLine->GetComponent<Polyline>();
    EXPECT_EQ(renderer->points.size(), 7u);
    EXPECT_EQ(renderer->numCornerVertices, 90);
    EXPECT_EQ(renderer->numCapVertices, 90);
}

TEST_F(LinesControllerTest, ThreeColumnMachinesShiftTheLinesOneColumnRight) {
    MakeMachine(3, GameMode::Old18200B7);
    MakeLines();
    // TransVec places three columns at the same x values as the first three of five, so the whole
    // display is moved instead: -320 + 160 = -160 for the first column and 0 + 160 = 160 for the
    // last.
    EXPECT_EQ(display->anchoredPosition(), Vector2(160, 0));
    const std::vector<Vector3> points = lines->TransVec({1, 1, 1});
    ASSERT_EQ(points.size(), 5u);
    // In the display's space; shifted by 160 they fall on the columns at -160, 0 and 160.
    EXPECT_EQ(points, (std::vector<Vector3>{{-400, 0}, {-320, 0}, {-160, 0}, {0, 0}, {80, 0}}));
    EXPECT_EQ(lines->TempLine->GetComponent<Polyline>()->points.size(), 5u);
    EXPECT_EQ(lines->CardImages.size(), 3u);
    EXPECT_EQ(lines->CardImages[0].size(), 3u);
}

TEST_F(LinesControllerTest, ColoursAreLightenedAndRepeatEverySixLines) {
    MakeMachine();
    MakeLines();
    // Index 0 is a red and index 4 a blue whose weaker channels stand at 0.25 instead of 0. Index
    // 6 starts the row of colours again, as 6 % 6 = 0.
    EXPECT_EQ(lines->GetColor(0), Color(1, 0.25f, 0.25f, 1));
    EXPECT_EQ(lines->GetColor(4), Color(0.25f, 0.25f, 1, 1));
    EXPECT_EQ(lines->GetColor(6), lines->GetColor(0));

    std::vector<SpinWinLine> wins;
    // Seven wins are the fewest that show the repeat: the record at index 6 must match the one at
    // index 0, while index 5 still has a colour of its own.
    for (int k = 0; k < 7; ++k) {
        auto rows = mc->RewardLines[size_t(k)];
        wins.push_back(LineWin(CardType::B1, 3, rows));
    }
    StartSpin(wins);
    ASSERT_EQ(lines->Lines.size(), 7u);
    EXPECT_EQ(lines->Lines[6].startColor, lines->Lines[0].startColor);
    EXPECT_EQ(lines->Lines[6].line->GetComponent<Polyline>()->color, lines->GetColor(0));
    EXPECT_NE(lines->Lines[5].startColor, lines->Lines[0].startColor);
}

TEST_F(LinesControllerTest, ASpinWithoutWinsBuildsNothingAndDimsNothing) {
    MakeMachine();
    MakeLines();
    StartSpin({});
    Settle();
    EXPECT_TRUE(lines->Lines.empty());
    EXPECT_FALSE(lines->IsRunning("OneByOne"));
    // Three seconds is well past the point where a cycle with a win would have dimmed the window,
    // so a late dimming would show up here.
    engine().RunFor(3);
    EXPECT_EQ(LitCount(), 15);
}

TEST_F(LinesControllerTest, LinesAppearOneByOneThenEachWinIsLitInTurn) {
    MakeMachine();
    MakeLines();
    SetGrid(Filled(5, CardType::B2));
    // The wins are written by hand and not worked out from the grid, so the two have to agree.
    // Their lengths differ on purpose: 3 or 4 lit cells tell which win is being shown.
    StartSpin({LineWin(CardType::B2, 3, {1, 1, 1, 1, 1}), LineWin(CardType::B2, 4, {0, 0, 0, 0, 0})});
    ASSERT_EQ(lines->Lines.size(), 2u);
    GameObject* first = lines->Lines[0].line;
    GameObject* second = lines->Lines[1].line;
    EXPECT_FALSE(first->activeSelf());  // new lines start hidden
    // The record keeps the rows of the winning cells only: three of the payline's five entries.
    EXPECT_EQ(lines->Lines[0].win, (std::vector<int32_t>{1, 1, 1}));

    Settle();
    engine().RunFrames(6);  // 0.1 s
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    engine().RunFrames(6);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(LitCount(), 15);  // nothing dimmed yet

    // One second later: the first win alone, its three middle-row cells lit, the rest dimmed.
    engine().RunFrames(60);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(LitCount(), 3);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(Lit(c, 1));
    // This cell is on the same payline but beyond the three that won, so it is dimmed like the
    // rest.
    EXPECT_EQ(lines->CardImages[4][1]->color, LinesController::kDim);
    // Its line fades in over 0.2 s from transparent.
    EXPECT_LT(first->GetComponent<Polyline>()->color.a, 0.5f);
    // The fade takes 0.2 x 60 = 12 frames and one more is run to be past its end. These 13 are
    // taken off the next step, so that the first win still gets 60 frames in all.
    engine().RunFrames(13);
    EXPECT_FLOAT_EQ(first->GetComponent<Polyline>()->color.a, 1.0f);

    // Then the second win: four top-row cells.
    engine().RunFrames(60 - 13);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(LitCount(), 4);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(Lit(c, 0));

    // And round again until the next spin starts.
    engine().RunFrames(60 + 60);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(lines->IsRunning("OneByOne"));
    // The handle turns false once the object is destroyed, where the raw pointer could no longer
    // be used. The cycle stops and the pictures light up during the raise, but the line's removal
    // is checked only after a frame.
    Handle<GameObject> drawn(first);
    StartSpin({});
    EXPECT_FALSE(lines->IsRunning("OneByOne"));
    EXPECT_EQ(LitCount(), 15);
    engine().RunFrames(1);
    EXPECT_FALSE(drawn);
}

TEST_F(LinesControllerTest, ALeftwardWinLightsTheLastColumns) {
    MakeMachine(5, GameMode::New4Hexbrea);
    MakeLines();
    SetGrid(Filled(5, CardType::B3));
    StartSpin({LineWin(CardType::B3, 3, {0, 1, 2, 1, 0}, false)});
    ASSERT_EQ(lines->Lines.size(), 1u);
    EXPECT_FALSE(lines->Lines[0].Positive);
    // Rows are kept from left to right even for a leftward win: the last three entries of {0, 1,
    // 2, 1, 0} are 2, 1, 0 for columns 2, 3 and 4. A win wrongly read from the left would give 0,
    // 1, 2.
    EXPECT_EQ(lines->Lines[0].win, (std::vector<int32_t>{2, 1, 0}));
    Settle();
    // One line at 0.1 s, the pause of 1 s, and a margin a little longer than one frame (1/60 s is
    // about 0.017 s).
    engine().RunFor(0.1f + 1.0f + 0.02f);
    EXPECT_EQ(LitCount(), 3);
    EXPECT_TRUE(Lit(2, 2));
    EXPECT_TRUE(Lit(3, 1));
    EXPECT_TRUE(Lit(4, 0));
}

TEST_F(LinesControllerTest, SymbolAnimationsPlayOverTheirHiddenPictures) {
    MakeMachine();
    CardAnimaController* table = nullptr;
    {
        GameObject* holder = GameObject::Create("CardAnima");
        // The holder stays inactive until its slots are filled, so the table does not come to life
        // with empty ones.
        holder->SetActive(false);
        table = holder->AddComponent<CardAnimaController>();
        table->Wild = GameObject::Create("WildAnim", Templates());
        table->Scatter = GameObject::Create("ScatterAnim", Templates());
        holder->SetActive(true);
    }
    MakeLines(table);
    ResultGrid grid = Filled(5, CardType::B1);
    grid[0][1] = CardType::Wild;      // a wild opens the line
    grid[1][0] = CardType::Scatter;   // three scatters anywhere
    grid[3][2] = CardType::Scatter;
    grid[4][0] = CardType::Scatter;
    SetGrid(grid);
    // SpecialWin carries a type and a count but no cells, so the display has to find the scatters
    // in the window; the grid must therefore be written before this call. None of them is in the
    // middle row, so the two wins share no cell.
    StartSpin({SpecialWin(CardType::Scatter, 3), LineWin(CardType::B1, 3, {1, 1, 1, 1, 1})});
    ASSERT_EQ(lines->Lines.size(), 2u);

    const auto& scatter = lines->Lines[0];
    EXPECT_TRUE(scatter.Special);
    EXPECT_TRUE(scatter.HaveAnima);
    // Scattered cells have no payline to draw, so code that walks the records must expect a null
    // line.
    EXPECT_EQ(scatter.line, nullptr);
    EXPECT_EQ(scatter.startColor, Color::clear());
    ASSERT_EQ(scatter.list.size(), 3u);
    EXPECT_EQ(scatter.list[0]->parent(), Picture(1, 0)->gameObject);  // column by column, row by row
    EXPECT_EQ(scatter.list[2]->parent(), Picture(4, 0)->gameObject);
    for (GameObject* anim : scatter.list) EXPECT_FALSE(anim->activeSelf());

    const auto& line = lines->Lines[1];
    ASSERT_EQ(line.list.size(), 3u);  // the wild has an animation, the B1 cards an empty slot
    EXPECT_EQ(line.list[0]->name, "WildAnim(Clone)");
    // The null keeps the list in step with the winning cells: index 1 is still the second cell of
    // the line.
    EXPECT_EQ(line.list[1], nullptr);
    EXPECT_EQ(line.list[2], nullptr);

    Settle();
    // The sum allows 0.1 s for each of the two records before the pause of 1 s.
    engine().RunFor(0.2f + 1.0f + 0.02f);
    for (GameObject* anim : scatter.list) {
        EXPECT_TRUE(anim->activeSelf());
        // Only the picture's alpha goes to 0. The animation is a child of the same object, so
        // switching that object off would hide both.
        EXPECT_FLOAT_EQ(anim->parent()->GetComponent<Image>()->color.a, 0.0f);
    }
    engine().RunFor(1.0f);
    for (GameObject* anim : scatter.list) EXPECT_FALSE(anim->activeSelf());
    EXPECT_TRUE(line.list[0]->activeSelf());
    EXPECT_FLOAT_EQ(Picture(0, 1)->color.a, 0.0f);
    // A winning cell without an animation keeps its own picture, lit.
    EXPECT_TRUE(Lit(1, 1));

    // The next spin removes the animations but never the card pictures.
    Handle<GameObject> wildAnim(line.list[0]);
    StartSpin({});
    engine().RunFrames(1);
    EXPECT_FALSE(wildAnim);
    EXPECT_TRUE(Picture(0, 1)->IsAlive());
    EXPECT_EQ(Picture(0, 1)->color, LinesController::kLit);
}

TEST_F(LinesControllerTest, FreeSpinReelsTakeTheFreeSpinAnimations) {
    MakeMachine(5, GameMode::New3atkFreeSpin);
    GameObject* holder = GameObject::Create("CardAnima");
    holder->SetActive(false);
    auto* table = holder->AddComponent<CardAnimaController>();
    // Both slots are filled, so the name of the copy shows which one the free-spin mode picked.
    table->A1 = GameObject::Create("A1Anim", Templates());
    table->FA1 = GameObject::Create("FA1Anim", Templates());
    holder->SetActive(true);
    MakeLines(table);
    SetGrid(Filled(5, CardType::A1));
    StartSpin({LineWin(CardType::A1, 5, {1, 1, 1, 1, 1})});
    ASSERT_EQ(lines->Lines[0].list.size(), 5u);
    for (GameObject* anim : lines->Lines[0].list) EXPECT_EQ(anim->name, "FA1Anim(Clone)");
}

TEST_F(LinesControllerTest, ChangingTheLineCountStopsTheCycleAndFlashesEveryActiveLine) {
    MakeMachine();
    MakeLines();
    SetGrid(Filled(5, CardType::B2));
    StartSpin({LineWin(CardType::B2, 3, {1, 1, 1, 1, 1})});
    Settle();
    engine().RunFor(1.5f);  // the cycle dims the window
    ASSERT_TRUE(lines->IsRunning("OneByOne"));
    ASSERT_EQ(mc->RewardLines.size(), 20u);

    // The win records are replaced by one record for each of the 20 paylines, whether it won or
    // not.
    lines->ShowAllLines();
    EXPECT_FALSE(lines->IsRunning("OneByOne"));
    EXPECT_EQ(LitCount(), 15);
    ASSERT_EQ(lines->Lines.size(), 20u);
    // The handles are taken now because Lines is empty by the time the objects are checked for
    // removal.
    std::vector<Handle<GameObject>> drawn;
    for (auto& record : lines->Lines) drawn.emplace_back(record.line);
    EXPECT_EQ(lines->Lines[19].line->GetComponent<Polyline>()->color, lines->GetColor(19));

    engine().RunFrames(6);
    EXPECT_TRUE(drawn[0]->activeSelf());
    EXPECT_FALSE(drawn[1]->activeSelf());
    engine().RunFrames(114);  // 2.0 s: the twentieth line is out
    EXPECT_TRUE(drawn[19]->activeSelf());
    // 6 + 114 + 29 = 149 frames, one short of the 150 that 2.5 s takes, so the lines must still
    // exist.
    engine().RunFrames(29);
    EXPECT_TRUE(drawn[0]);
    engine().RunFrames(1);  // 0.1 s x 20 + 0.5 s
    for (auto& line : drawn) EXPECT_FALSE(line);
    EXPECT_TRUE(lines->Lines.empty());
    EXPECT_EQ(LitCount(), 15);
}

}  // namespace
