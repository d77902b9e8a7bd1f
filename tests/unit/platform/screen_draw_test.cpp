/*
 * Checks the drawing calls of ScreenDevice pixel by pixel: plot, the command strings of draw, box
 * and floodFill. plot sets the pen and the colour that a following draw starts from, and each draw
 * leaves the pen where its last command ended, so the order of calls decides the picture. Most
 * tests pair a few exact pixels with a count of all pixels that are not black, which catches
 * anything painted elsewhere. No mode is set, so they rely on the 320 by 200 screen that a new
 * device has.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/screen.h"

namespace platform {
namespace {

struct Point {
    int x;
    int y;
};

int countPixelsNotBlack(const ScreenDevice& screen) {
    int count = 0;
    for (const std::uint8_t p : screen.pixels()) {
        // The comparison adds 1 or 0; colour 0 is the black of a cleared screen.
        count += p != 0;
    }
    return count;
}

// A picture in text form, one string per row from (left, top): '#' is `ink`, '.' is colour 0.
void expectPicture(const ScreenDevice& screen, int left, int top,
                   const std::vector<std::string>& rows, int ink) {
    for (int dy = 0; dy < static_cast<int>(rows.size()); ++dy) {
        for (int dx = 0; dx < static_cast<int>(rows[dy].size()); ++dx) {
            const int expected = rows[dy][dx] == '#' ? ink : 0;
            // A fatal check in a helper leaves only the helper, so the calling test still goes on
            // to its pixel count.
            ASSERT_EQ(screen.pixel(left + dx, top + dy), expected)
                << "at (" << left + dx << ", " << top + dy << ")";
        }
    }
}

// Gives the count a picture should have, so that a test can show there is no ink outside the
// picture's rows either.
int countInkInPicture(const std::vector<std::string>& rows) {
    int count = 0;
    for (const std::string& row : rows) {
        for (const char c : row) {
            count += c == '#';
        }
    }
    return count;
}

class ScreenDrawTest : public ::testing::Test {
  protected:
    ScreenDevice screen;
};

TEST_F(ScreenDrawTest, PlotUsesTheForegroundOrTheColourGiven) {
    screen.setColour(4);
    screen.plot(10, 20);
    screen.plot(11, 20, 9);
    EXPECT_EQ(screen.pixel(10, 20), 4);
    EXPECT_EQ(screen.pixel(11, 20), 9);
    EXPECT_EQ(screen.colour(), 4) << "plotting in a colour leaves the foreground alone";
    EXPECT_EQ(countPixelsNotBlack(screen), 2);
}

// The line takes the 2 of the plotted point and not the foreground 15. A count of 3 moves the pen
// three pixels and paints four, x 40 to 43, as the start is painted too.
TEST_F(ScreenDrawTest, DrawStartsAtThePlottedPointInItsColour) {
    screen.setColour(15);
    screen.plot(40, 40, 2);
    screen.draw("r3");
    for (int x = 40; x <= 43; ++x) {
        EXPECT_EQ(screen.pixel(x, 40), 2) << "x " << x;
    }
    EXPECT_EQ(screen.pixel(44, 40), 0);
    EXPECT_EQ(countPixelsNotBlack(screen), 4);
}

TEST_F(ScreenDrawTest, EachDirectionDrawsBothEndsAndMovesThePen) {
    struct Case {
        const char* commands;
        int dx;
        int dy;
    };
    // y grows downwards, so u has dy -1 and d has dy 1; e, f, g and h are the diagonals.
    const Case cases[] = {
        {"u5", 0, -1}, {"d5", 0, 1}, {"l5", -1, 0}, {"r5", 1, 0},
        {"e5", 1, -1}, {"f5", 1, 1}, {"g5", -1, 1}, {"h5", -1, -1},
    };
    for (const Case& c : cases) {
        // Clearing and plotting again gives each direction the same start, and the count of 6
        // covers this line alone.
        screen.clearScreen();
        screen.plot(100, 100, 3);
        screen.draw(c.commands);
        for (int step = 0; step <= 5; ++step) {
            EXPECT_EQ(screen.pixel(100 + c.dx * step, 100 + c.dy * step), 3)
                << c.commands << " step " << step;
        }
        EXPECT_EQ(countPixelsNotBlack(screen), 6) << c.commands;
        // The pen is at the line's end: a zero-length line marks it.
        screen.draw("c7r0");
        EXPECT_EQ(screen.pixel(100 + 5 * c.dx, 100 + 5 * c.dy), 7) << c.commands;
    }
}

TEST_F(ScreenDrawTest, SpellingsOfTheSameString) {
    // Either case, blanks anywhere, and a missing count meaning 1.
    const char* spellings[] = {"r1d2l1u2", "R1D2L1U2", "r d2 l u 2", " r1 D 2l1U2 "};
    // The closed path goes round a cell 2 pixels wide and 3 high, which is 6 pixels. The first
    // spelling gives the reference for all of them.
    screen.plot(50, 50, 5);
    screen.draw(spellings[0]);
    const std::vector<std::uint8_t> reference = screen.pixels();
    EXPECT_EQ(countPixelsNotBlack(screen), 6);
    for (const char* spelling : spellings) {
        screen.clearScreen();
        screen.plot(50, 50, 5);
        screen.draw(spelling);
        EXPECT_EQ(screen.pixels(), reference) << spelling;
    }
}

TEST_F(ScreenDrawTest, ColourCommandHoldsForTheRestOfTheString) {
    screen.plot(10, 10, 15);
    // The first line paints x 10 to 12 in 15, the second x 12 to 14 in 4, and the last goes down
    // from (14, 10) in 10. Each shared end takes the later colour, and the total is 5 + 2 = 7
    // pixels.
    screen.draw("r2c4r2c10d2");
    EXPECT_EQ(screen.pixel(11, 10), 15);
    EXPECT_EQ(screen.pixel(12, 10), 4) << "the shared end belongs to the later line";
    EXPECT_EQ(screen.pixel(13, 10), 4);
    EXPECT_EQ(screen.pixel(14, 10), 10);
    EXPECT_EQ(screen.pixel(14, 12), 10);
    EXPECT_EQ(countPixelsNotBlack(screen), 7);
}

TEST_F(ScreenDrawTest, BlankMoveOnlyMovesThePen) {
    screen.plot(10, 10, 6);
    // The b holds for the one command after it. The pen jumps to x 15, draws to 17, jumps to (17,
    // 13) and then (16, 13), and draws down to (16, 14): 1 + 3 + 2 = 6 pixels with the plotted
    // one.
    screen.draw("br5r2bd3bl1 d1");
    EXPECT_EQ(screen.pixel(10, 10), 6) << "the plotted point";
    for (int x = 11; x <= 14; ++x) {
        EXPECT_EQ(screen.pixel(x, 10), 0) << "x " << x;
    }
    for (int x = 15; x <= 17; ++x) {
        EXPECT_EQ(screen.pixel(x, 10), 6) << "x " << x;
    }
    EXPECT_EQ(screen.pixel(16, 13), 6);
    EXPECT_EQ(screen.pixel(16, 14), 6);
    EXPECT_EQ(countPixelsNotBlack(screen), 6);
}

TEST_F(ScreenDrawTest, MenuArrowOutline) {
    screen.plot(90, 56, 15);
    // The pen goes to (97, 56), up to (97, 52), out to the tip at (104, 59), back to (97, 66), up
    // to (97, 62), left to (90, 62) and up to the start. The outline must close, or a fill inside
    // it would leak out.
    screen.draw("r7u4f7g7u4l7u6");
    const std::vector<std::string> arrow = {
        ".......#.......",  // y 52
        ".......##......",  //
        ".......#.#.....",  //
        ".......#..#....",  //
        "########...#...",  // y 56
        "#...........#..",  //
        "#............#.",  //
        "#.............#",  // y 59, the tip at x 104
        "#............#.",  //
        "#...........#..",  //
        "########...#...",  // y 62
        ".......#..#....",  //
        ".......#.#.....",  //
        ".......##......",  //
        ".......#.......",  // y 66
    };
    expectPicture(screen, 90, 52, arrow, 15);
    EXPECT_EQ(countPixelsNotBlack(screen), countInkInPicture(arrow));
}

TEST_F(ScreenDrawTest, MenuArrowFilledIsSolid) {
    screen.plot(90, 56, 15);
    screen.draw("r7u4f7g7u4l7u6");
    // floodFill gets no colours here, so the foreground is first set to the 15 of the outline.
    screen.setColour(15);
    screen.floodFill(93, 59);
    const std::vector<std::string> solid = {
        ".......#.......",  // y 52
        ".......##......",  //
        ".......###.....",  //
        ".......####....",  //
        "############...",  // y 56
        "#############..",  //
        "##############.",  //
        "###############",  // y 59
        "##############.",  //
        "#############..",  //
        "############...",  // y 62
        ".......####....",  //
        ".......###.....",  //
        ".......##......",  //
        ".......#.......",  // y 66
    };
    expectPicture(screen, 90, 52, solid, 15);
    EXPECT_EQ(countPixelsNotBlack(screen), countInkInPicture(solid));
}

TEST_F(ScreenDrawTest, SquareFromAboveTheScreenDrawsNothingVisible) {
    // A point off the screen is no error: it paints nothing but still places the pen. The square
    // lies wholly at y -1 and above.
    screen.plot(-1, -1);
    screen.draw("c8r32u32l32d32");
    EXPECT_EQ(countPixelsNotBlack(screen), 0);
    // The pen is back at (-1, -1): a diagonal step from it lands on (0, 0).
    screen.draw("c2f1");
    EXPECT_EQ(screen.pixel(0, 0), 2);
}

TEST_F(ScreenDrawTest, SquarePartlyOnTheScreenDrawsItsVisiblePart) {
    screen.plot(300, 190);
    // The corners are (300, 190) and (332, 158). The right side, at x 332, is off the screen, and
    // the two level edges are cut to x 300 to 319.
    screen.draw("c14r32u32l32d32");
    for (int x = 300; x < 320; ++x) {
        ASSERT_EQ(screen.pixel(x, 190), 14) << "lower edge, x " << x;
        ASSERT_EQ(screen.pixel(x, 158), 14) << "upper edge, x " << x;
    }
    for (int y = 158; y <= 190; ++y) {
        ASSERT_EQ(screen.pixel(300, y), 14) << "left edge, y " << y;
    }
    // Twenty pixels for each level edge, and 31 for the left one: its 33 rows less the two corners
    // already counted.
    EXPECT_EQ(countPixelsNotBlack(screen), 20 + 20 + 31);
}

TEST_F(ScreenDrawTest, LineCrossingTheLeftEdgeIsClipped) {
    // The line runs from x -10 to 4, so only x 0 to 4 is seen.
    screen.plot(-10, 5, 3);
    screen.draw("r14");
    EXPECT_EQ(countPixelsNotBlack(screen), 5);
    EXPECT_EQ(screen.pixel(0, 5), 3);
    EXPECT_EQ(screen.pixel(4, 5), 3);
}

TEST_F(ScreenDrawTest, AnythingElseInADrawingStringIsRefused) {
    // Blanks are allowed but a tab is not, a count needs its letter and takes no sign, and c16 is
    // one past the last colour.
    const char* wrong[] = {"x", "r5z", "r1\tu1", "c16", "m10,10", "r-1", "u2#", "n", "5"};
    for (const char* commands : wrong) {
        try {
            screen.draw(commands);
            // Reached only when draw did not throw. It records the failure, and the loop goes on
            // with the next string.
            ADD_FAILURE() << commands << " was accepted";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), "Invalid screen argument") << commands;
        }
    }
}

TEST_F(ScreenDrawTest, BoxCornersInAnyOrder) {
    const Point corners[][2] = {
        {{20, 30}, {60, 50}}, {{60, 50}, {20, 30}}, {{60, 30}, {20, 50}}, {{20, 50}, {60, 30}}};
    for (const auto& corner : corners) {
        for (const BoxStyle style : {BoxStyle::Outline, BoxStyle::Filled}) {
            screen.clearScreen();
            screen.box(corner[0].x, corner[0].y, corner[1].x, corner[1].y, 12, style);
            // Both corners belong to the box: 60 - 20 + 1 = 41 by 50 - 30 + 1 = 21. The outline is
            // one pixel thick, so it leaves 39 * 19 inside unpainted.
            const int area = 41 * 21;
            EXPECT_EQ(countPixelsNotBlack(screen),
                      style == BoxStyle::Filled ? area : area - 39 * 19);
            // The four corners and the middle of each side, the same for every order of the
            // corners.
            for (const Point p : {Point{20, 30}, Point{60, 30}, Point{20, 50}, Point{60, 50},
                                  Point{40, 30}, Point{20, 40}, Point{60, 40}, Point{40, 50}}) {
                EXPECT_EQ(screen.pixel(p.x, p.y), 12) << p.x << ", " << p.y;
            }
            EXPECT_EQ(screen.pixel(40, 40), style == BoxStyle::Filled ? 12 : 0);
            EXPECT_EQ(screen.pixel(19, 30), 0);
            EXPECT_EQ(screen.pixel(61, 50), 0);
        }
    }
}

TEST_F(ScreenDrawTest, BoxIsClippedToTheScreen) {
    screen.box(-5, -5, 5, 5, 4, BoxStyle::Outline);
    // Only the right side, x 5 with y 0 to 5, and the lower side, y 5 with x 0 to 4, are on the
    // screen. Clipping must not draw new edges along the border, so (0, 0) stays black.
    EXPECT_EQ(countPixelsNotBlack(screen), 6 + 5);
    EXPECT_EQ(screen.pixel(5, 0), 4);
    EXPECT_EQ(screen.pixel(0, 5), 4);
    EXPECT_EQ(screen.pixel(0, 0), 0);

    screen.clearScreen();
    screen.box(300, 190, 400, 300, 4, BoxStyle::Filled);
    EXPECT_EQ(countPixelsNotBlack(screen), 20 * 10);

    screen.clearScreen();
    // This box lies below the last row, 199, and the next one to the right of the last column,
    // 319.
    screen.box(10, 300, 640, 350, 4, BoxStyle::Filled);
    screen.box(330, 10, 400, 20, 4, BoxStyle::Outline);
    EXPECT_EQ(countPixelsNotBlack(screen), 0);
}

// Colours run from 0 to 15. The last check shows that a refused call paints nothing, so the colour
// has to be tested before the first pixel is written.
TEST_F(ScreenDrawTest, DrawingColoursMustBeOfThePalette) {
    EXPECT_THROW(screen.plot(1, 1, 16), FatalError);
    EXPECT_THROW(screen.box(1, 1, 5, 5, -1, BoxStyle::Filled), FatalError);
    EXPECT_THROW(screen.setPixel(1, 1, 200), FatalError);
    EXPECT_THROW(screen.floodFill(1, 1, 16, 1), FatalError);
    EXPECT_EQ(countPixelsNotBlack(screen), 0);
}

}  // namespace
}  // namespace platform
