// The screen's record of where its picture changed, from which the window presents only what
// is new: every changed pixel must be in it, and a small change must stay small.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace platform {
namespace {

// The right and bottom edges are exclusive: a rectangle at x 16 with width 48 holds x 16 to 63.
bool inside(const ScreenRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// With exclusive edges, rectangles that only touch do not overlap, so neighbours side by side are
// allowed.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A pixel in two rectangles would count twice, so the sum is the covered area only because the
// test also rules out overlaps.
int areaOf(const std::vector<ScreenRect>& rects) {
    int area = 0;
    for (const ScreenRect& rect : rects) {
        area += rect.width * rect.height;
    }
    return area;
}

struct ChangeCase {
    const char* name;
    std::function<void(ScreenDevice&)> change;
    int mostArea;  // the area the rectangles may cover at most
};

// Each change on a screen that already shows something: the rectangles cover every pixel it
// changed, overlap nowhere, stay on the screen, and cover little more than the change.
TEST(ScreenChangesTest, RectanglesHoldEveryChangedPixelAndLittleElse) {
    // The limits count whole squares of 8 by 8 pixels. The filled box spans x 101 to 140 and y 203
    // to 230, which lie in the squares from 96 to 143 and from 200 to 231, hence 48 * 32. The box
    // partly off the screen counts only x 600 to 639 and y 448 to 479.
    const std::vector<ChangeCase> cases = {
        {"one character",
         [](ScreenDevice& s) {
             s.locate(10, 20);
             s.print("A", LineEnd::Stay);
         },
         8 * 16},
        {"a line of text",
         [](ScreenDevice& s) { s.print("Soy el gran pichote.", LineEnd::NewLine); }, 20 * 8 * 16},
        {"a filled box", [](ScreenDevice& s) { s.box(101, 203, 140, 230, 14, BoxStyle::Filled); },
         48 * 32},
        {"a box's outline",
         [](ScreenDevice& s) { s.box(100, 100, 500, 400, 14, BoxStyle::Outline); },
         2 * (408 * 8) + 2 * (304 * 8)},
        {"a box partly off the screen",
         [](ScreenDevice& s) { s.box(600, 450, 700, 500, 3, BoxStyle::Filled); }, 40 * 32},
        {"a point", [](ScreenDevice& s) { s.setPixel(639, 479, 4); }, 64},
        {"a diagonal line",
         [](ScreenDevice& s) {
             // The plot sets the pen and the colour for the line. It runs from (0, 0) to (40, 40)
             // through six squares, and the limit leaves one to spare.
             s.plot(0, 0, 15);
             s.draw("f40");
         },
         6 * 64 + 64},
        {"a fill inside a key",
         [](ScreenDevice& s) {
             // The outline in colour 4 is the border that holds the fill in; without it the fill
             // would spread far beyond the limit.
             s.box(200, 300, 247, 347, 4, BoxStyle::Outline);
             s.floodFill(220, 320, 14, 4);
         },
         7 * 7 * 64},
        {"the text window cleared",
         [](ScreenDevice& s) {
             // Two text rows of 16 pixels over the full width make the 640 * 32 limit.
             s.setTextWindow(3, 4);
             s.clearTextWindow();
         },
         640 * 32},
        {"the whole screen marked", [](ScreenDevice& s) { s.markAllChanged(); }, 640 * 480},
        {"nothing drawn", [](ScreenDevice& s) { s.print("", LineEnd::Stay); }, 0},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenDevice screen;
        screen.setMode(ScreenMode::Mode12);
        // A coloured ground with text rows on it makes erased pixels show up as changes too, which
        // a black screen would hide.
        screen.box(0, 0, 639, 479, 1, BoxStyle::Filled);
        for (int row = 1; row <= 30; row += 3) {
            screen.locate(row, 1);
            screen.print(std::string(80, 'x'), LineEnd::Stay);
        }
        // This has to be a copy, since the change below alters the screen's own pixels. The
        // generation is read after the preparation, so that the preparation is not reported as
        // part of the change.
        const std::vector<std::uint8_t> before = screen.pixels();
        const std::uint64_t since = screen.generation();
        c.change(screen);

        std::vector<ScreenRect> rects;
        screen.changedSince(since, rects);
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * screen.width() + x;
                // Only pixels whose value differs must be covered; one painted again in its old
                // colour need not be.
                if (screen.pixels()[at] == before[at]) {
                    continue;
                }
                bool covered = false;
                for (const ScreenRect& rect : rects) {
                    covered = covered || inside(rect, x, y);
                }
                // A fatal check, so that one missed area does not report thousands of pixels.
                ASSERT_TRUE(covered) << "pixel " << x << ", " << y;
            }
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].x, 0);
            EXPECT_GE(rects[i].y, 0);
            EXPECT_LE(rects[i].x + rects[i].width, screen.width());
            EXPECT_LE(rects[i].y + rects[i].height, screen.height());
            // Starting at i + 1 compares each pair once and no rectangle with itself.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(overlap(rects[i], rects[j])) << i << " and " << j;
            }
        }
        // For the case that draws nothing the limit is 0, so an empty print must not mark even one
        // square.
        EXPECT_LE(areaOf(rects), c.mostArea);
    }
}

TEST(ScreenChangesTest, ABlockOfChangedTilesIsOneRectangle) {
    ScreenDevice screen;
    screen.setMode(ScreenMode::Mode12);
    // Read after setMode, because a new mode marks the whole screen and would hide the box.
    const std::uint64_t since = screen.generation();
    // Both corners belong to the box, so it is 63 - 16 + 1 = 48 wide and 95 - 32 + 1 = 64 high.
    // Its edges fall on multiples of 8, so the 6 by 8 squares must join with nothing added.
    screen.box(16, 32, 63, 95, 2, BoxStyle::Filled);
    std::vector<ScreenRect> rects;
    screen.changedSince(since, rects);
    EXPECT_EQ(rects, (std::vector<ScreenRect>{{16, 32, 48, 64}}));
}

// Two changes apart: each has its own rectangle, and one presented already is not given again.
TEST(ScreenChangesTest, OnlyWhatChangedAfterTheGenerationSeen) {
    ScreenDevice screen;
    screen.setMode(ScreenMode::Mode12);
    const std::uint64_t start = screen.generation();
    screen.locate(1, 1);
    screen.print("a", LineEnd::Stay);
    const std::uint64_t presented = screen.generation();
    // Row 30 and column 80 are the last character cell: x is 79 * 8 = 632 and y is 29 * 16 = 464.
    screen.locate(30, 80);
    screen.print("b", LineEnd::Stay);

    std::vector<ScreenRect> rects;
    screen.changedSince(presented, rects);
    EXPECT_EQ(rects, (std::vector<ScreenRect>{{632, 464, 8, 16}}));
    // The list passed in is replaced, not added to; otherwise the rectangle from the call before
    // would appear twice here.
    screen.changedSince(start, rects);
    EXPECT_EQ(rects, (std::vector<ScreenRect>{{0, 0, 8, 16}, {632, 464, 8, 16}}));
    screen.changedSince(screen.generation(), rects);
    EXPECT_TRUE(rects.empty());
}

// A new mode is a new picture: all of it is new, whatever was presented before.
TEST(ScreenChangesTest, ANewModeChangesTheWholeScreen) {
    ScreenDevice screen;
    const std::uint64_t before = screen.generation();
    screen.setMode(ScreenMode::Mode12);
    std::vector<ScreenRect> rects;
    screen.changedSince(before, rects);
    EXPECT_EQ(rects, (std::vector<ScreenRect>{{0, 0, 640, 480}}));
    screen.setMode(ScreenMode::Mode13);
    // The generation is still the one from before both modes, yet the answer has the size of the
    // current mode and nothing of the 640 by 480 picture.
    screen.changedSince(before, rects);
    EXPECT_EQ(rects, (std::vector<ScreenRect>{{0, 0, 320, 200}}));
}

}  // namespace
}  // namespace platform
