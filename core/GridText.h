#pragma once
// Windows written as text, for the designers' tools and the tests: rows top to bottom separated by "/", cells by
// blanks, symbols by their names ("W" may stand for "Wild"). "B1 B2 B3 B4 B5 / A1 A1 A1 A1 A1 / W W W W W".
#include <optional>
#include <string>
#include <string_view>

#include "core/SpinEvaluator.h"

// A window of `columns` reels; none, with the cell at fault named in *error, when the text is not one.
std::optional<ResultGrid> ParseGrid(std::string_view text, int columns, std::string* error = nullptr);
std::string GridToText(const ResultGrid& grid);
