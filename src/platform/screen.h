#pragma once
// ScreenDevice: the graphics screen in the two modes the game uses, as a framebuffer of
// palette indices. Backends only present it; every pixel is decided here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ScreenMode {
    Mode12,  // 640 x 480, 80 x 30 text cells of 8 x 16
    Mode13,  // 320 x 200, 40 x 25 text cells of 8 x 8
};

enum class LineEnd { NewLine, Stay };
enum class BoxStyle { Outline, Filled };

// One text cell as last printed: its code page 437 code and colour (code 32 when blank, also
// after a clear or a filled box over the whole cell).
struct TextCell {
    std::uint8_t code = ' ';
    std::uint8_t colour = 0;
};

// A rectangle of the screen's pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class ScreenDevice {
  public:
    ScreenDevice();

    // Sets the mode: clears to colour 0, foreground 15, cursor home, text window the whole screen.
    void setMode(ScreenMode mode);
    ScreenMode mode() const { return mode_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int textRows() const { return textRows_; }
    int textColumns() const { return textColumns_; }
    int cellHeight() const { return cellHeight_; }

    // Clears the whole screen to colour 0; the cursor goes to row 1, column 1.
    void clearScreen();
    // Clears only the rows of the text window; the cursor goes to its first row, column 1.
    void clearTextWindow();
    // Limits the text window to rows top to bottom (1-based); line ends stay inside it.
    void setTextWindow(int topRow, int bottomRow);
    void resetTextWindow();

    void setColour(int colour);
    int colour() const { return foreground_; }
    // Puts the text cursor at a row and column (1-based).
    void locate(int row, int column);
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }

    // Prints code page 437 bytes at the cursor in the foreground colour. A line end moves the
    // cursor to column 1 of the next row; on the text window's last row nothing scrolls.
    void print(std::string_view text, LineEnd end);
    // The plain number form: a blank or "-", up to 7 significant digits, one trailing blank.
    void printNumber(double value, LineEnd end);
    // A number through a picture such as "##.#", "#####" or "###########".
    void printUsing(std::string_view picture, double value, LineEnd end);

    // Plots a point in the foreground colour (or the colour given); the drawing pen moves there
    // and a following drawing command string starts in that colour.
    void plot(int x, int y);
    void plot(int x, int y, int colour);
    // A box between two corners, corners included.
    void box(int x1, int y1, int x2, int y2, int colour, BoxStyle style);
    // Fills the region around (x, y) bounded by pixels of the border colour. Colour -1 means
    // the default: fill = foreground, border = fill.
    void floodFill(int x, int y, int fillColour = -1, int borderColour = -1);
    // Runs a drawing command string ("c" colour, "u" "d" "l" "r" "f" "g" lines, "b" prefix)
    // from the pen.
    void draw(std::string_view commands);

    // Drawing is clipped: points off the screen are never drawn and never refused.
    void setPixel(int x, int y, int colour);
    int pixel(int x, int y) const;  // -1 off the screen
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    TextCell cell(int row, int column) const;
    // The codes of a text row as printed, trailing blanks included.
    std::string rowText(int row) const;

    // Changes every time the picture may have changed, so a backend presents only new pictures.
    std::uint64_t generation() const { return generation_; }
    // Counts every pixel as changed, for a picture that was replaced whole behind the drawing
    // commands' back.
    void markAllChanged();
    // Where the picture changed since generation() was `since`: rectangles of whole tiles of
    // kChangeTile x kChangeTile pixels, none overlapping another, inside the screen. A backend
    // that last presented at generation G presents only these for G. A `since` older than the
    // mode gives the whole screen.
    void changedSince(std::uint64_t since, std::vector<ScreenRect>& rects) const;
    static constexpr int kChangeTile = 8;

    // Everything the screen holds: mode, pixels, text cells, cursor, colours, text window, pen.
    // A screen of its own drawn over the game's gives the game's back with restore().
    struct Snapshot {
        ScreenMode mode = ScreenMode::Mode13;
        int foreground = 15;
        int cursorRow = 1;
        int cursorColumn = 1;
        int windowTop = 1;
        int windowBottom = 1;
        int penX = 0;
        int penY = 0;
        int penColour = 15;
        std::vector<std::uint8_t> pixels;
        std::vector<TextCell> cells;
    };
    Snapshot snapshot() const;
    // Puts the whole picture and every setting back as the snapshot holds them.
    void restore(const Snapshot& snapshot);

  private:
    void putCharacter(std::uint8_t code);
    void endLine();
    void fillRows(int topRow, int bottomRow);
    void forgetCoveredCells(int left, int top, int right, int bottom);
    // Notes the pixels from (left, top) to (right, bottom), both on the screen, as changed in
    // this generation: every command raises the generation before it draws, so that a command
    // stopped halfway by a fatal error still shows what it drew.
    void markChanged(int left, int top, int right, int bottom);

    ScreenMode mode_ = ScreenMode::Mode13;
    int width_ = 0;
    int height_ = 0;
    int textRows_ = 0;
    int textColumns_ = 0;
    int cellHeight_ = 0;
    int foreground_ = 15;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int windowTop_ = 1;
    int windowBottom_ = 1;
    int penX_ = 0;
    int penY_ = 0;
    int penColour_ = 15;
    std::uint64_t generation_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<TextCell> cells_;
    // When each tile last changed, as a generation; row by row.
    std::vector<std::uint64_t> tileChanges_;
    int tileColumns_ = 0;
    // The pixels the flood fill under way has done, a bit each. A fill clears the rows it
    // marked as it ends, so that none needs to clear the whole screen's before it starts.
    std::vector<std::uint8_t> fillDone_;
};

}  // namespace platform
