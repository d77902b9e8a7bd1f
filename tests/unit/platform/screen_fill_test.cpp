/*
 * Each test draws a shape with the public drawing calls, starts a flood fill inside or outside it,
 * and then checks the result by exact pixel counts and by single pixels on either side of a wall.
 * The arithmetic in the expected values is the region's area, so a fill that leaks, stops early or
 * eats the border changes the count. The last two tests fill a boxed two-line title and compare
 * every pixel of its text cells with the font, using a separate small search to decide which
 * background pixels a letter encloses.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace platform {
namespace {

// Adds one for each match, as the comparison gives 0 or 1. Both operands are compared as int, so a
// negative colour matches nothing.
int countPixelsOf(const ScreenDevice& screen, int colour) {
    int count = 0;
    for (const std::uint8_t p : screen.pixels()) {
        count += p == colour;
    }
    return count;
}

class ScreenFillTest : public ::testing::Test {
  protected:
    ScreenDevice screen;
};

// Both box corners are part of the outline, so the sides lie at 10 and 50 and the inside runs from
// 11 to 49, which is 39 pixels each way.
TEST_F(ScreenFillTest, ClosedBoxHoldsTheFill) {
    screen.box(10, 10, 50, 50, 4, BoxStyle::Outline);
    screen.floodFill(30, 30, 2, 4);
    EXPECT_EQ(countPixelsOf(screen, 2), 39 * 39);
    EXPECT_EQ(screen.pixel(11, 11), 2);
    EXPECT_EQ(screen.pixel(49, 49), 2);
    EXPECT_EQ(screen.pixel(5, 5), 0);
    EXPECT_EQ(screen.pixel(10, 30), 4);
}

TEST_F(ScreenFillTest, GapInTheBorderLeaks) {
    screen.box(10, 10, 50, 50, 4, BoxStyle::Outline);
    // Opens one pixel in the top side. The outline has 4 * 41 - 4 = 160 pixels, because each
    // corner belongs to two sides, and 159 remain.
    screen.setPixel(30, 10, 0);
    screen.floodFill(30, 30, 2, 4);
    EXPECT_EQ(screen.pixel(5, 5), 2);
    EXPECT_EQ(screen.pixel(319, 199), 2);
    EXPECT_EQ(countPixelsOf(screen, 4), 160 - 1) << "the border itself is kept";
    EXPECT_EQ(countPixelsOf(screen, 0), 0);
}

TEST_F(ScreenFillTest, DiagonalLineStopsTheFill) {
    // Diagonal lines touch only at corners; the fill spreads only up, down, left and right.
    screen.plot(50, 60, 4);
    // The four strokes lead from (50, 60) through (60, 50), (70, 60) and (60, 70) back to the
    // start. The inside is every point less than 10 steps from (60, 60), counted across plus down,
    // which gives 10 * 10 + 9 * 9 = 181 pixels.
    screen.draw("e10f10g10h10");
    screen.floodFill(60, 60, 2, 4);
    EXPECT_EQ(screen.pixel(60, 60), 2);
    EXPECT_EQ(screen.pixel(60, 51), 2);
    EXPECT_EQ(screen.pixel(40, 40), 0);
    EXPECT_EQ(countPixelsOf(screen, 2), 10 * 10 + 9 * 9);
}

TEST_F(ScreenFillTest, PixelsAlreadyOfTheFillColourDoNotStopIt) {
    screen.box(10, 10, 50, 50, 4, BoxStyle::Outline);
    screen.box(30, 11, 30, 49, 2, BoxStyle::Filled);  // splits the inside in two
    screen.floodFill(20, 30, 2, 4);
    EXPECT_EQ(screen.pixel(40, 30), 2);
    // A fill that stopped at the strip would leave columns 31 to 49 black, and the count would be
    // 20 * 39 instead.
    EXPECT_EQ(countPixelsOf(screen, 2), 39 * 39);
}

TEST_F(ScreenFillTest, OtherColoursAreFilledOver) {
    screen.box(10, 10, 50, 50, 8, BoxStyle::Outline);
    screen.locate(3, 3);
    screen.setColour(9);
    screen.print("AB", LineEnd::Stay);
    // The letters take x 16 to 31 and y 16 to 23, inside the box. Their colour 9 is neither fill
    // nor border, so it must vanish.
    screen.floodFill(40, 40, 7, 8);
    EXPECT_EQ(countPixelsOf(screen, 9), 0);
    EXPECT_EQ(countPixelsOf(screen, 7), 39 * 39);
}

TEST_F(ScreenFillTest, DefaultColoursAreTheForeground) {
    screen.setColour(14);
    screen.box(10, 10, 50, 50, 14, BoxStyle::Outline);
    screen.floodFill(30, 30);
    // The count is 41 * 41, not 39 * 39, because the border has the same colour as the fill and is
    // counted with it.
    EXPECT_EQ(countPixelsOf(screen, 14), 41 * 41);
    EXPECT_EQ(screen.pixel(5, 5), 0);
}

TEST_F(ScreenFillTest, DefaultBorderIsTheFillColour) {
    screen.box(10, 10, 50, 50, 3, BoxStyle::Outline);
    screen.box(20, 20, 40, 40, 5, BoxStyle::Outline);
    // Only the inner box has colour 5. If the border defaulted to the foreground colour instead,
    // the fill would run over both boxes and colour (15, 15) too.
    screen.floodFill(30, 30, 5);
    EXPECT_EQ(countPixelsOf(screen, 5), 21 * 21);
    EXPECT_EQ(screen.pixel(15, 15), 0);
}

TEST_F(ScreenFillTest, SeedOnTheBorderOrOffTheScreenFillsNothing) {
    screen.box(10, 10, 50, 50, 4, BoxStyle::Outline);
    // A copy of the pixels, not a reference, so the later fills cannot change what they are
    // compared with.
    const std::vector<std::uint8_t> before = screen.pixels();
    screen.floodFill(10, 30, 2, 4);
    screen.floodFill(-1, 30, 2, 4);
    screen.floodFill(30, 200, 2, 4);
    screen.floodFill(320, 0, 2, 4);
    EXPECT_EQ(screen.pixels(), before);
}

TEST_F(ScreenFillTest, RegionAtTheScreenEdges) {
    screen.plot(0, 20, 4);
    // Draws a wall right along y 20 and then up along x 20. The screen's own edges close the other
    // two sides, leaving x and y from 0 to 19.
    screen.draw("r20u20");
    screen.floodFill(0, 0, 2, 4);
    EXPECT_EQ(countPixelsOf(screen, 2), 20 * 20);
    EXPECT_EQ(screen.pixel(0, 19), 2);
    EXPECT_EQ(screen.pixel(21, 0), 0);
}

TEST_F(ScreenFillTest, SecondFillOfTheSameRegionRepaintsIt) {
    screen.box(10, 10, 50, 50, 4, BoxStyle::Outline);
    screen.floodFill(30, 30, 2, 4);
    screen.floodFill(30, 30, 6, 4);
    EXPECT_EQ(countPixelsOf(screen, 2), 0);
    EXPECT_EQ(countPixelsOf(screen, 6), 39 * 39);
}

// Each fill starts with no pixel marked done by the fills before it, also after hundreds of
// fills of regions that overlap.
TEST_F(ScreenFillTest, EveryFillOfAManyStillFillsTheWholeRegion) {
    screen.box(10, 10, 50, 50, 4, BoxStyle::Outline);
    for (int fill = 1; fill <= 600; ++fill) {
        // Alternating colours make sure that paint left by the previous pass cannot satisfy the
        // count.
        const int colour = fill % 2 == 0 ? 2 : 6;
        screen.floodFill(30, 30, colour, 4);
        ASSERT_EQ(countPixelsOf(screen, colour), 39 * 39) << "fill " << fill;
        // The screen's edge rows, then the rest of the screen around the box.
        screen.floodFill(0, 0, fill % 2 == 0 ? 3 : 5, 4);
        // The box takes 41 * 41 = 1681 of the 64000 pixels including its border, so 62319 lie
        // around it.
        ASSERT_EQ(countPixelsOf(screen, fill % 2 == 0 ? 3 : 5), 320 * 200 - 41 * 41)
            << "fill " << fill;
    }
}

TEST_F(ScreenFillTest, WholeEmptyHighResolutionScreen) {
    screen.setMode(ScreenMode::Mode12);
    // Border colour 15 appears nowhere on the blank screen, so only the screen's edges end the
    // fill.
    screen.floodFill(320, 240, 1, 15);
    EXPECT_EQ(countPixelsOf(screen, 1), 640 * 480);
}

TEST_F(ScreenFillTest, WindingCorridorIsFilledToTheEnd) {
    // A serpentine: walls from alternate sides force the fill to turn back on every row band,
    // which a fill that only spreads forwards would miss.
    screen.box(0, 0, 319, 199, 4, BoxStyle::Outline);
    for (int x = 10; x < 310; x += 10) {
        const bool fromTop = (x / 10) % 2 == 1;
        // A wall from the top leaves its gap at y 190 to 198, one from the bottom at y 1 to 9. The
        // seed lies right of the last wall, at x 300, and (5, 5) lies left of the first, so the
        // fill must pass all 30 gaps.
        screen.box(x, fromTop ? 0 : 10, x, fromTop ? 189 : 199, 4, BoxStyle::Filled);
    }
    screen.floodFill(315, 100, 2, 4);
    EXPECT_EQ(screen.pixel(5, 5), 2);
    EXPECT_EQ(countPixelsOf(screen, 0), 0);
}

// The holes of a glyph: background pixels of its cell that no path of background pixels joins to
// the cell's edge.
std::array<std::array<bool, 8>, 8> glyphHoles(std::uint8_t code) {
    const std::uint8_t* rows = font8x8().glyph(code);
    std::array<std::array<bool, 8>, 8> outside{};
    // The highest bit of a row is its leftmost pixel.
    const auto ink = [&](int x, int y) { return (rows[y] & (0x80 >> x)) != 0; };
    std::vector<std::pair<int, int>> pending;
    for (int i = 0; i < 8; ++i) {
        // Corners are queued twice; the check of `outside` below drops the repeats.
        pending.insert(pending.end(), {{i, 0}, {i, 7}, {0, i}, {7, i}});
    }
    while (!pending.empty()) {
        // The bindings hold a copy, so x and y stay valid after the pop and when the insert below
        // moves the vector's storage.
        const auto [x, y] = pending.back();
        pending.pop_back();
        // The range tests must come first: they keep the array and glyph lookups from using an
        // index outside 0 to 7.
        if (x < 0 || x > 7 || y < 0 || y > 7 || outside[y][x] || ink(x, y)) {
            continue;
        }
        outside[y][x] = true;
        pending.insert(pending.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    std::array<std::array<bool, 8>, 8> holes{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            holes[y][x] = !ink(x, y) && !outside[y][x];
        }
    }
    return holes;
}

// The title box: the box and the four seeded letters "O" are filled blue, every other hole of
// the letters stays black.
TEST(ScreenTitleTest, BoxAndTheHolesOfTheFourSeededLettersAreBlue) {
    ScreenDevice screen;
    screen.setMode(ScreenMode::Mode13);
    screen.clearScreen();
    screen.box(10, 65, 310, 135, 15, BoxStyle::Outline);
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // final "A" would be read as part of it.
    const std::string first =
        "BIENVENIDOS AL CURSO DE MECANOGRAF\xA1"
        "A";
    const std::string second = "DE DOVU ZOZE";
    screen.locate(12, 3);
    screen.print(first, LineEnd::NewLine);
    screen.locate(14, 15);
    screen.print(second, LineEnd::NewLine);
    // The first seed fills the box around the text. The others fall in the O of BIENVENIDOS,
    // CURSO, MECANOGRAF and ZOZE; the O of DOVU has no seed and keeps its black hole.
    const int seeds[][2] = {{15, 70}, {91, 92}, {170, 92}, {250, 92}, {187, 109}};
    for (const auto& seed : seeds) {
        screen.floodFill(seed[0], seed[1], 1, 15);
    }

    struct Line {
        int row;
        int column;
        // A reference, so the strings above must outlive the array of lines.
        const std::string& text;
    };
    const Line lines[] = {{12, 3, first}, {14, 15, second}};
    int seededCells = 0;
    int blackHoles = 0;
    for (const Line& line : lines) {
        for (int i = 0; i < static_cast<int>(line.text.size()); ++i) {
            const auto code = static_cast<std::uint8_t>(line.text[i]);
            const int left = 8 * (line.column - 1 + i);
            const int top = 8 * (line.row - 1);
            bool seeded = false;
            for (const auto& seed : seeds) {
                // Integer division rounds a seed down to its cell's corner: 91 / 8 * 8 is 88, the
                // left edge of column 12.
                seeded |= seed[0] / 8 * 8 == left && seed[1] / 8 * 8 == top;
            }
            if (seeded) {
                ASSERT_EQ(code, 'O') << "a seed point lies in the cell of " << code;
                ++seededCells;
            }
            const auto holes = glyphHoles(code);
            const std::uint8_t* rows = font8x8().glyph(code);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    // Blue is the default because the first seed's fill reaches all background
                    // that is joined to the cell's edge, blank cells included.
                    int expected = 1;
                    if ((rows[y] & (0x80 >> x)) != 0) {
                        expected = 15;
                    } else if (holes[y][x] && !seeded) {
                        expected = 0;
                        ++blackHoles;
                    }
                    ASSERT_EQ(screen.pixel(left + x, top + y), expected)
                        << "character " << i << " (" << code << ") of the line on row " << line.row
                        << ", glyph pixel (" << x << ", " << y << ")";
                }
            }
        }
    }
    // Shows that all four letter seeds were matched to a cell, so the loop did not skip the seeded
    // case.
    EXPECT_EQ(seededCells, 4);
    EXPECT_GT(blackHoles, 0) << "letters such as A, B and D keep black holes";
    for (int y = 66; y < 135; ++y) {
        ASSERT_EQ(screen.pixel(11, y), 1) << "inside the box, y " << y;
        ASSERT_EQ(screen.pixel(10, y), 15) << "the box's side, y " << y;
    }
    EXPECT_EQ(screen.pixel(5, 100), 0);
    EXPECT_EQ(screen.pixel(160, 140), 0);
}

TEST(ScreenTitleTest, EveryLetterOSeedLiesInAHole) {
    // Seeds are only useful if the font's "O" encloses the point they hit in the cell.
    const auto holes = glyphHoles('O');
    const int seeds[][2] = {{91, 92}, {170, 92}, {250, 92}, {187, 109}};
    for (const auto& seed : seeds) {
        // The remainders give the point within the cell, row first: (91, 92) becomes holes[4][3].
        EXPECT_TRUE(holes[seed[1] % 8][seed[0] % 8]) << seed[0] << ", " << seed[1];
    }
}

}  // namespace
}  // namespace platform
