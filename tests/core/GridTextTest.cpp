// Windows written as text: the shape and the names, with the cell at fault named.
#include <gtest/gtest.h>

#include "core/GridText.h"

namespace {
TEST(GridTextTest, RowsTopToBottomAndWForWild) {
    auto grid = ParseGrid("B1 B2 B3 B4 B5 / A1 A1 A1 A1 A1 / W W Wild Null None", 5);
    ASSERT_TRUE(grid);
    // The text runs row by row but the grid is stored by column, so the first column gathers the
    // first cell of each row. W is only a short form for reading: writing gives Wild.
    EXPECT_EQ((*grid)[0], (ResultColumn{CardType::B1, CardType::A1, CardType::Wild}));
    EXPECT_EQ((*grid)[4][2], CardType::None);
    EXPECT_EQ(GridToText(*grid), "B1 B2 B3 B4 B5 / A1 A1 A1 A1 A1 / Wild Wild Wild Null None");
}

TEST(GridTextTest, ErrorsNameTheCell) {
    struct Case { const char* text; int columns; const char* message; };
    const Case cases[] = {
        {"B1 B2 B3 / A1 A1 A1", 3, "2 rows"},
        {"B1 B2 B3 / A1 A1 / A2 A2 A2", 3, "row 2 has 2 cells"},
        {"B1 B2 B3 / A1 A1 A1 / A2 a2 A2", 3, "row 3, cell 2: \"a2\""},
        {"B1 B2 B3 B4 B5 / A1 A1 A1 A1 A1 / W W W W Wilds", 5, "row 3, cell 5"},
    };
    // Each message is searched for as a part of the error. Rows and cells count from 1, and a name
    // must match whole and in its case.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseGrid(c.text, c.columns, &error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
}  // namespace
