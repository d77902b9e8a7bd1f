#pragma once
// What a shot of the headless machine shows in its text cells: the characters, and the colours
// they are drawn in.

#include <cstddef>
#include <set>
#include <string>

#include "backends/headless/replay.h"

namespace test_support {

// `length` characters of a text row from a 1-based column, as the shot's text grid holds them.
inline std::string textAt(const platform::headless::Shot& shot, int row, int column,
                          std::size_t length) {
    return shot.rows.at(static_cast<std::size_t>(row - 1))
        .substr(static_cast<std::size_t>(column - 1), length);
}

// The colours of the lit pixels of a text cell: one colour for a printed character, none for a
// blank cell on a black screen.
inline std::set<int> inkColours(const platform::headless::Shot& shot, int row, int column) {
    const int cellWidth = 8;
    const int cellHeight = shot.mode == platform::ScreenMode::Mode12 ? 16 : 8;
    std::set<int> colours;
    for (int y = (row - 1) * cellHeight; y < row * cellHeight; ++y) {
        for (int x = (column - 1) * cellWidth; x < column * cellWidth; ++x) {
            if (shot.pixel(x, y) != 0) {
                colours.insert(shot.pixel(x, y));
            }
        }
    }
    return colours;
}

// The colours of every lit pixel of a stretch of cells of one row.
inline std::set<int> inkColours(const platform::headless::Shot& shot, int row, int column,
                                std::size_t length) {
    std::set<int> colours;
    for (std::size_t offset = 0; offset < length; ++offset) {
        const auto cell = inkColours(shot, row, column + static_cast<int>(offset));
        colours.insert(cell.begin(), cell.end());
    }
    return colours;
}

}  // namespace test_support
