/*
 * Turns the text of a window into a grid of symbols and back. Parsing cuts the text into rows at
 * the slashes, each row into words at the blanks, and looks the words up in the name map of
 * LevelData; the first fault ends it with a message and no grid. The text runs row by row while
 * the grid is held reel by reel, so both directions index it as [column][row].
 */
#include "core/GridText.h"

#include <vector>

#include "core/LevelData.h"

namespace {
// Empty pieces are kept: "a//b" gives three parts and an empty text gives one, so a missing row
// still counts as a row. The views point into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// A run of blanks or tabs separates once, and blanks at either end add no word: "  A1   W " gives
// two.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}
}  // namespace

std::optional<ResultGrid> ParseGrid(std::string_view text, int columns, std::string* error) {
    auto fail = [&](const std::string& message) -> std::optional<ResultGrid> {
        if (error) *error = message;
        return std::nullopt;
    };
    const auto rows = Split(text, '/');
    if (rows.size() != 3) {
        return fail("the grid has " + std::to_string(rows.size()) + " rows; a window has 3 (separate them with \"/\")");
    }
    ResultGrid grid(static_cast<size_t>(columns), ResultColumn{CardType::None, CardType::None, CardType::None});
    const auto& names = LevelData::instance().StringToCardType;
    for (int r = 0; r < 3; ++r) {
        const auto cells = Words(rows[r]);
        // Checked before the cells are indexed, since the loop below reads exactly `columns` of
        // them.
        if (static_cast<int>(cells.size()) != columns) {
            return fail("row " + std::to_string(r + 1) + " has " + std::to_string(cells.size()) + " cells; the mode has " +
                        std::to_string(columns) + " reels");
        }
        for (int c = 0; c < columns; ++c) {
            // Only a capital "W" is short for Wild; the error below still quotes the cell as it
            // was typed.
            std::string_view name = cells[c] == "W" ? std::string_view("Wild") : cells[c];
            auto found = names.find(name);
            if (found == names.end()) {
                return fail("row " + std::to_string(r + 1) + ", cell " + std::to_string(c + 1) + ": \"" + std::string(cells[c]) +
                            "\" is not a symbol name");
            }
            grid[c][r] = found->second;
        }
    }
    return grid;
}

std::string GridToText(const ResultGrid& grid) {
    std::string out;
    for (int r = 0; r < 3; ++r) {
        if (r) out += " / ";
        for (size_t c = 0; c < grid.size(); ++c) {
            if (c) out += ' ';
            out += CardTypeName(grid[c][r]);
        }
    }
    return out;
}
