/*
 * These tests drive the text side of the screen device and read the result back in two ways: as
 * pixels compared with the font's glyph bits, and as the character cells the device keeps beside
 * them. The two must agree after printing, wrapping, clearing and filled boxes. Rows and columns
 * count from 1, while strings and pixels count from 0, so the expected positions subtract one.
 * Further tests cover the state that printing depends on, namely mode, colour, cursor and text
 * window, then the refusal of bad arguments and the generation counter that rises with each change
 * of the picture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace platform {
namespace {

// Compares every pixel of a text cell with the glyph it should show: glyph bits in `ink`, the
// rest colour 0.
void expectCellShowsGlyph(const ScreenDevice& screen, int row, int column, std::uint8_t code,
                          int ink) {
    // The font must follow the mode, since cells are 16 pixel rows tall in Mode12 and 8 in Mode13.
    const Font& font = screen.mode() == ScreenMode::Mode12 ? font8x16() : font8x8();
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_EQ(font.height, screen.cellHeight());
    // For row 3, column 5 in Mode13 the cell starts at x 32, y 16; in Mode12 it starts at x 32, y
    // 32.
    const int left = 8 * (column - 1);
    const int top = screen.cellHeight() * (row - 1);
    for (int y = 0; y < font.height; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool set = (font.glyph(code)[y] & (0x80 >> x)) != 0;
            ASSERT_EQ(screen.pixel(left + x, top + y), set ? ink : 0)
                << "code " << int{code} << " at glyph pixel (" << x << ", " << y << ")";
        }
    }
}

// Counts the pixels of any colour but 0, so the result does not depend on which colour was drawn.
int countPixelsNotBlack(const ScreenDevice& screen) {
    int count = 0;
    for (const std::uint8_t p : screen.pixels()) {
        count += p != 0;
    }
    return count;
}

TEST(ScreenModeTest, FreshDeviceIsMode13) {
    const ScreenDevice screen;
    EXPECT_EQ(screen.mode(), ScreenMode::Mode13);
    EXPECT_EQ(screen.width(), 320);
    EXPECT_EQ(screen.height(), 200);
    EXPECT_EQ(screen.textColumns(), 40);
    EXPECT_EQ(screen.textRows(), 25);
    EXPECT_EQ(screen.cellHeight(), 8);
    EXPECT_EQ(screen.pixels().size(), 320u * 200u);
    EXPECT_EQ(screen.colour(), 15);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ScreenModeTest, Mode12HasEightyColumnsOfTallCells) {
    ScreenDevice screen;
    screen.setMode(ScreenMode::Mode12);
    EXPECT_EQ(screen.width(), 640);
    EXPECT_EQ(screen.height(), 480);
    EXPECT_EQ(screen.textColumns(), 80);
    EXPECT_EQ(screen.textRows(), 30);
    EXPECT_EQ(screen.cellHeight(), 16);
    EXPECT_EQ(screen.pixels().size(), 640u * 480u);
    EXPECT_EQ(screen.pixel(639, 479), 0);
    // One past the right edge reads as -1, which keeps it distinct from black, 0.
    EXPECT_EQ(screen.pixel(640, 0), -1);
}

TEST(ScreenModeTest, SetModeStartsAfresh) {
    ScreenDevice screen;
    screen.setColour(4);
    screen.box(0, 0, 319, 199, 9, BoxStyle::Filled);
    screen.setTextWindow(3, 5);
    screen.locate(5, 7);
    screen.print("X", LineEnd::Stay);

    // Sets the mode that is already in use, so the reset must come from the call itself and not
    // from a change of size.
    screen.setMode(ScreenMode::Mode13);
    EXPECT_EQ(countPixelsNotBlack(screen), 0);
    EXPECT_EQ(screen.colour(), 15);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.cell(5, 7).code, ' ');
    // The window is the whole screen again: a line end on row 5 goes on to row 6.
    screen.locate(5, 1);
    screen.print("", LineEnd::NewLine);
    EXPECT_EQ(screen.cursorRow(), 6);
}

class ScreenTextTest : public ::testing::Test {
  protected:
    ScreenDevice screen;
};

TEST_F(ScreenTextTest, CharacterFillsItsCellWithGlyphAndBlack) {
    // Going through both modes checks both fonts and cell heights with the same row and column
    // numbers.
    for (const ScreenMode mode : {ScreenMode::Mode13, ScreenMode::Mode12}) {
        screen.setMode(mode);
        // Paint the cells first: the print must blacken what is not glyph.
        screen.box(0, 0, 100, 100, 9, BoxStyle::Filled);
        screen.setColour(14);
        screen.locate(3, 5);
        // Codes above 0x7F and below 0x20 must be drawn as glyphs like any letter; 0x19 is not
        // treated as a control character.
        screen.print("A\xA4\x19", LineEnd::Stay);
        expectCellShowsGlyph(screen, 3, 5, 'A', 14);
        expectCellShowsGlyph(screen, 3, 6, 0xA4, 14);
        expectCellShowsGlyph(screen, 3, 7, 0x19, 14);
        // Column 8 starts at x 56, still within the painted box, so the box's colour there shows
        // that the print ended with column 7.
        EXPECT_EQ(screen.pixel(8 * 7, screen.cellHeight() * 2), 9) << "the next cell is untouched";
    }
}

TEST_F(ScreenTextTest, GlyphsDiffer) {
    // Guards against an empty or uniform font, which would make every glyph check pass.
    screen.locate(1, 1);
    screen.print("O", LineEnd::Stay);
    const int inkO = countPixelsNotBlack(screen);
    // Goes back to the same cell, so that the second letter replaces the first and the count
    // covers one glyph only.
    screen.locate(1, 1);
    screen.print("I", LineEnd::Stay);
    EXPECT_GT(inkO, 0);
    EXPECT_NE(countPixelsNotBlack(screen), inkO);
}

TEST_F(ScreenTextTest, PrintMovesTheCursor) {
    screen.locate(4, 10);
    screen.print("HOLA", LineEnd::Stay);
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 14);
    screen.print("YA", LineEnd::NewLine);
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 1);
    // Column 10 is index 9 of the row's text. The second print carries on where the first one
    // stopped.
    EXPECT_EQ(screen.rowText(4).substr(9, 6), "HOLAYA");
}

TEST_F(ScreenTextTest, CharacterPastTheLastColumnWrapsToTheNextRow) {
    screen.setColour(2);
    screen.locate(5, 39);
    // A and B take columns 39 and 40; C has no room, moves to row 6, column 1, and leaves the
    // cursor at column 2.
    screen.print("ABC", LineEnd::Stay);
    expectCellShowsGlyph(screen, 5, 39, 'A', 2);
    expectCellShowsGlyph(screen, 5, 40, 'B', 2);
    expectCellShowsGlyph(screen, 6, 1, 'C', 2);
    EXPECT_EQ(screen.cursorRow(), 6);
    EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST_F(ScreenTextTest, FullRowThenLineEndAdvancesOneRow) {
    screen.locate(5, 1);
    // Forty characters fill the row exactly. The wrap has to wait for a further character: if it
    // came at once, the line end would then move on from row 6 to row 7.
    screen.print(std::string(40, 'x'), LineEnd::NewLine);
    EXPECT_EQ(screen.cursorRow(), 6);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.rowText(5), std::string(40, 'x'));
    EXPECT_EQ(screen.rowText(6), std::string(40, ' '));
}

TEST_F(ScreenTextTest, LineEndOnTheLastRowDoesNotScroll) {
    screen.locate(24, 1);
    screen.print("ARRIBA", LineEnd::NewLine);
    screen.print("ABAJO", LineEnd::NewLine);
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 1);
    // The cursor stayed on row 25 at column 1, so Z overwrites only the first letter of ABAJO. A
    // line end on the last row neither moves the text up nor blanks the row.
    screen.print("Z", LineEnd::NewLine);
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.rowText(24).substr(0, 6), "ARRIBA");
    EXPECT_EQ(screen.rowText(25).substr(0, 5), "ZBAJO");
    expectCellShowsGlyph(screen, 24, 1, 'A', 15);
}

TEST_F(ScreenTextTest, WrapOnTheLastRowStaysOnIt) {
    screen.locate(25, 40);
    // P takes the last cell of the screen and Q wraps to column 1 of the same row, as there is no
    // row below to go to.
    screen.print("PQ", LineEnd::Stay);
    EXPECT_EQ(screen.rowText(25).substr(0, 1), "Q");
    EXPECT_EQ(screen.rowText(25).substr(39), "P");
    EXPECT_EQ(screen.rowText(24), std::string(40, ' '));
}

TEST_F(ScreenTextTest, TextWindowKeepsLineEndsInside) {
    // Row 24 is now the last row for line ends. UNO moves the cursor from 23 to 24, and DOS and
    // TRES are both printed on 24, the longer word covering the shorter.
    screen.setTextWindow(13, 24);
    screen.locate(23, 1);
    screen.print("UNO", LineEnd::NewLine);
    screen.print("DOS", LineEnd::NewLine);
    screen.print("TRES", LineEnd::NewLine);
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.rowText(24).substr(0, 4), "TRES");
    EXPECT_EQ(screen.rowText(25), std::string(40, ' '));

    screen.resetTextWindow();
    screen.locate(24, 1);
    // An empty print still performs its line end. With the window gone, row 24 leads to row 25
    // again.
    screen.print("", LineEnd::NewLine);
    EXPECT_EQ(screen.cursorRow(), 25);
}

TEST_F(ScreenTextTest, ClearTextWindowClearsOnlyItsRows) {
    screen.locate(12, 3);
    screen.print("PREGUNTA", LineEnd::NewLine);
    screen.locate(25, 1);
    screen.print("PIE", LineEnd::Stay);
    screen.setTextWindow(13, 24);
    screen.locate(13, 1);
    screen.print("NOMBRE", LineEnd::NewLine);
    // In pixels the window is y 96 to 191. Painting it exactly leaves the text in rows 12 and 25
    // whole, so the glyph checks at the end show whether the clear went a row too far.
    screen.box(0, 8 * 12, 319, 8 * 24 - 1, 4, BoxStyle::Filled);  // rows 13 to 24 exactly

    screen.clearTextWindow();
    // The cursor goes to the window's first row, not to the top of the screen.
    EXPECT_EQ(screen.cursorRow(), 13);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.rowText(13), std::string(40, ' '));
    EXPECT_EQ(screen.rowText(12).substr(2, 8), "PREGUNTA");
    EXPECT_EQ(screen.rowText(25).substr(0, 3), "PIE");
    for (int y = 8 * 12; y < 8 * 24; ++y) {
        ASSERT_EQ(screen.pixel(160, y), 0) << "y " << y;
    }
    expectCellShowsGlyph(screen, 12, 3, 'P', 15);
    expectCellShowsGlyph(screen, 25, 1, 'P', 15);
}

TEST_F(ScreenTextTest, ClearScreenBlanksPixelsAndCellsAndHomesTheCursor) {
    screen.setMode(ScreenMode::Mode12);
    screen.setTextWindow(10, 12);
    screen.locate(11, 30);
    screen.print("TEXTO", LineEnd::Stay);
    screen.box(600, 400, 639, 479, 7, BoxStyle::Filled);
    // Must clear the whole screen although a window of rows 10 to 12 is set: the box lies far
    // below it, and the cursor goes to row 1 instead of row 10.
    screen.clearScreen();
    EXPECT_EQ(countPixelsNotBlack(screen), 0);
    EXPECT_EQ(screen.rowText(11), std::string(80, ' '));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ScreenTextTest, CellsRememberCodeAndColour) {
    screen.setColour(4);
    screen.locate(3, 2);
    screen.print("HOLA", LineEnd::Stay);
    // The new colour applies to later prints only; the cells already printed keep colour 4.
    screen.setColour(9);
    screen.print("\xA5", LineEnd::Stay);
    EXPECT_EQ(screen.rowText(3), " HOLA\xA5" + std::string(34, ' '));
    EXPECT_EQ(screen.cell(3, 2).code, 'H');
    EXPECT_EQ(screen.cell(3, 2).colour, 4);
    EXPECT_EQ(screen.cell(3, 6).code, 0xA5);
    EXPECT_EQ(screen.cell(3, 6).colour, 9);
    EXPECT_EQ(screen.cell(3, 7).code, ' ');
}

TEST_F(ScreenTextTest, FilledBoxForgetsTheCellsItCoversWhole) {
    screen.setMode(ScreenMode::Mode12);
    screen.locate(20, 4);
    screen.print("Pulsa", LineEnd::Stay);
    screen.locate(19, 4);
    screen.print("ABC", LineEnd::Stay);
    // The message strip: it covers row 20 whole but only the bottom pixel rows of row 19.
    screen.box(10, 300, 640, 350, 0, BoxStyle::Filled);
    EXPECT_EQ(screen.rowText(20), std::string(80, ' '));
    EXPECT_EQ(screen.rowText(19).substr(3, 3), "ABC");
    // An outline leaves the cells alone.
    screen.locate(5, 1);
    screen.print("X", LineEnd::Stay);
    // These are the exact bounds of the cell at row 5, column 1, so only the outline style can
    // explain why its character is kept.
    screen.box(0, 64, 7, 79, 0, BoxStyle::Outline);
    EXPECT_EQ(screen.cell(5, 1).code, 'X');
}

TEST_F(ScreenTextTest, NumbersPrintInTheirForms) {
    // Pairs a print call with the exact text it should leave, including its blanks.
    struct Case {
        std::function<void(ScreenDevice&)> print;
        const char* text;
    };
    // Plain numbers have a sign place in front and a blank behind, and lose the zero before the
    // point; 12345678 is rounded to seven digits. Formatted numbers fill the width of their
    // pattern with no blank after it, and 100000, too wide for five places, gets a leading percent
    // sign.
    const std::vector<Case> cases = {
        {[](ScreenDevice& s) { s.printNumber(7, LineEnd::Stay); }, " 7 "},
        {[](ScreenDevice& s) { s.printNumber(-0.5, LineEnd::Stay); }, "-.5 "},
        {[](ScreenDevice& s) { s.printNumber(12345678, LineEnd::Stay); }, " 1.234568E+07 "},
        {[](ScreenDevice& s) { s.printUsing("##.#", 7.34, LineEnd::Stay); }, " 7.3"},
        {[](ScreenDevice& s) { s.printUsing("#####", 100000, LineEnd::Stay); }, "%100000"},
    };
    for (const Case& c : cases) {
        screen.clearScreen();
        screen.locate(2, 1);
        c.print(screen);
        // The bar marks where the number ended, so a missing or extra trailing blank shows up in
        // the comparison.
        screen.print("|", LineEnd::Stay);
        EXPECT_EQ(screen.rowText(2).substr(0, std::string(c.text).size() + 1),
                  std::string(c.text) + "|");
    }
}

TEST_F(ScreenTextTest, LocateOutsideTheGridIsRefused) {
    struct Case {
        ScreenMode mode;
        int row;
        int column;
        bool legal;
    };
    // The limits belong to the mode: row 30, column 80 is refused in Mode13 and legal in Mode12.
    // The other refused cases lie one step outside a limit.
    const Case cases[] = {
        {ScreenMode::Mode13, 1, 1, true},    {ScreenMode::Mode13, 25, 40, true},
        {ScreenMode::Mode13, 0, 1, false},   {ScreenMode::Mode13, 26, 1, false},
        {ScreenMode::Mode13, 1, 0, false},   {ScreenMode::Mode13, 1, 41, false},
        {ScreenMode::Mode13, 30, 80, false}, {ScreenMode::Mode12, 30, 80, true},
        {ScreenMode::Mode12, 31, 1, false},  {ScreenMode::Mode12, 1, 81, false},
    };
    for (const Case& c : cases) {
        // The mode has to be set before each call, as the grid it selects decides what is legal.
        screen.setMode(c.mode);
        if (c.legal) {
            EXPECT_NO_THROW(screen.locate(c.row, c.column));
            EXPECT_EQ(screen.cursorRow(), c.row);
            EXPECT_EQ(screen.cursorColumn(), c.column);
        } else {
            EXPECT_THROW(screen.locate(c.row, c.column), FatalError)
                << "row " << c.row << ", column " << c.column;
        }
    }
}

TEST_F(ScreenTextTest, RefusedCallsNameTheError) {
    // The windows fail in different ways: a first row of 0, a last row past 25, and a first row
    // below the last.
    const std::vector<std::function<void()>> calls = {
        [&] { screen.locate(0, 0); },          [&] { screen.setColour(16); },
        [&] { screen.setColour(-1); },         [&] { screen.setTextWindow(0, 5); },
        [&] { screen.setTextWindow(20, 26); }, [&] { screen.setTextWindow(10, 9); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached only if the call did not throw; the loop then still tries the remaining
            // calls.
            ADD_FAILURE() << "no error";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), "Invalid screen argument");
        }
    }
    // The refused colours 16 and -1 must leave the current one as it was.
    EXPECT_EQ(screen.colour(), 15);
}

TEST_F(ScreenTextTest, EveryColourOfThePaletteIsAccepted) {
    for (int colour = 0; colour < 16; ++colour) {
        screen.setColour(colour);
        EXPECT_EQ(screen.colour(), colour);
    }
}

TEST(ScreenGenerationTest, EveryChangeOfThePictureCounts) {
    ScreenDevice screen;
    // The calls share one screen and run in this order. The box gives the later floodFill its
    // border of colour 2, and clearScreen runs on a screen that setMode has just blanked, so a
    // call counts even where no pixel ends up different.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"setMode", [&] { screen.setMode(ScreenMode::Mode12); }},
        {"clearScreen", [&] { screen.clearScreen(); }},
        {"clearTextWindow", [&] { screen.clearTextWindow(); }},
        {"print", [&] { screen.print("A", LineEnd::Stay); }},
        {"printNumber", [&] { screen.printNumber(3, LineEnd::Stay); }},
        {"printUsing", [&] { screen.printUsing("##", 3, LineEnd::Stay); }},
        {"plot", [&] { screen.plot(5, 5); }},
        {"plot in a colour", [&] { screen.plot(6, 5, 3); }},
        {"box", [&] { screen.box(1, 1, 9, 9, 2, BoxStyle::Outline); }},
        {"floodFill", [&] { screen.floodFill(5, 5, 4, 2); }},
        {"draw", [&] { screen.draw("r3"); }},
        {"setPixel", [&] { screen.setPixel(0, 0, 1); }},
    };
    for (const auto& [name, change] : changes) {
        // Read anew for each change, so every call must raise the counter by itself.
        const std::uint64_t before = screen.generation();
        change();
        EXPECT_GT(screen.generation(), before) << name;
    }
}

}  // namespace
}  // namespace platform
