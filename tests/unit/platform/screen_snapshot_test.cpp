// A snapshot of the screen gives back everything after another screen was drawn over it: the
// mode, the pixels, the text cells, and the cursor, colour, text window and pen that the next
// drawing uses.

#include <gtest/gtest.h>

#include "platform/screen.h"

namespace {

using platform::LineEnd;
using platform::ScreenDevice;
using platform::ScreenMode;

// Draws in every setting's light: a text window, a colour, a cursor and a pen left mid-way.
void drawSomething(ScreenDevice& screen) {
    screen.setMode(ScreenMode::Mode13);
    screen.box(10, 10, 100, 60, 4, platform::BoxStyle::Filled);
    screen.setTextWindow(5, 9);
    screen.setColour(13);
    screen.locate(9, 3);
    screen.print("abc", LineEnd::Stay);
    screen.plot(200, 100, 2);
}

// What the settings do next: print at the cursor, end a line on the window's last row, and
// draw from the pen in its colour.
void useTheSettings(ScreenDevice& screen) {
    screen.print("de", LineEnd::NewLine);
    screen.print("f", LineEnd::NewLine);
    screen.draw("r20d5");
}

TEST(ScreenSnapshot, RestoreGivesBackThePictureAndEverySetting) {
    ScreenDevice screen;
    drawSomething(screen);
    const ScreenDevice::Snapshot snapshot = screen.snapshot();

    ScreenDevice untouched;
    drawSomething(untouched);

    screen.setMode(ScreenMode::Mode12);
    screen.setColour(3);
    screen.print("another screen", LineEnd::NewLine);
    screen.plot(600, 400);
    const auto generation = screen.generation();
    screen.restore(snapshot);
    EXPECT_NE(screen.generation(), generation);

    EXPECT_EQ(screen.mode(), ScreenMode::Mode13);
    EXPECT_EQ(screen.width(), 320);
    EXPECT_EQ(screen.pixels(), untouched.pixels());
    EXPECT_EQ(screen.colour(), 13);
    EXPECT_EQ(screen.cursorRow(), 9);
    EXPECT_EQ(screen.cursorColumn(), 6);
    useTheSettings(screen);
    useTheSettings(untouched);
    EXPECT_EQ(screen.pixels(), untouched.pixels());
    for (int row = 1; row <= screen.textRows(); ++row) {
        EXPECT_EQ(screen.rowText(row), untouched.rowText(row)) << "row " << row;
    }
    EXPECT_EQ(screen.cursorRow(), untouched.cursorRow());
    EXPECT_EQ(screen.cursorColumn(), untouched.cursorColumn());
}

}  // namespace
