#include "platform/screen.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/fatal.h"
#include "platform/font.h"
#include "platform/number_format.h"

namespace platform {

namespace {

constexpr int kColourCount = 16;
constexpr int kCellWidth = 8;

// A colour, a place or a drawing command that the screen does not have.
[[noreturn]] void invalidScreenArgument() {
    throw FatalError("Invalid screen argument");
}

void checkColour(int colour) {
    if (colour < 0 || colour >= kColourCount) {
        invalidScreenArgument();
    }
}

// The count after a drawing command, blanks before it skipped; 1 when there is none. A count
// beyond 32767, the largest the drawing commands take, is refused rather than overflowed.
int readCount(std::string_view commands, std::size_t& at) {
    constexpr int kLargestCount = 32767;
    while (at < commands.size() && commands[at] == ' ') {
        ++at;
    }
    const auto isDigit = [&] {
        return at < commands.size() && commands[at] >= '0' && commands[at] <= '9';
    };
    if (!isDigit()) {
        return 1;
    }
    int count = 0;
    while (isDigit()) {
        count = count * 10 + (commands[at++] - '0');
        if (count > kLargestCount) {
            invalidScreenArgument();
        }
    }
    return count;
}

// One pixel's step of a line command: up, down, left, right and the four diagonals.
struct Step {
    int dx = 0;
    int dy = 0;
};

Step stepOf(char command) {
    switch (command) {
        case 'u':
            return {0, -1};
        case 'd':
            return {0, 1};
        case 'l':
            return {-1, 0};
        case 'r':
            return {1, 0};
        case 'e':
            return {1, -1};
        case 'f':
            return {1, 1};
        case 'g':
            return {-1, 1};
        case 'h':
            return {-1, -1};
        default:
            invalidScreenArgument();
    }
}

// Sets the bits from `first` to `last`, both included, whole bytes at a time where it can.
void markDone(std::vector<std::uint8_t>& bits, std::size_t first, std::size_t last) {
    const std::size_t firstByte = first / 8;
    const std::size_t lastByte = last / 8;
    const auto firstMask = static_cast<std::uint8_t>(0xFF << (first % 8));
    const auto lastMask = static_cast<std::uint8_t>(0xFF >> (7 - last % 8));
    if (firstByte == lastByte) {
        bits[firstByte] |= firstMask & lastMask;
        return;
    }
    bits[firstByte] |= firstMask;
    std::fill(bits.begin() + static_cast<std::ptrdiff_t>(firstByte) + 1,
              bits.begin() + static_cast<std::ptrdiff_t>(lastByte), 0xFF);
    bits[lastByte] |= lastMask;
}

}  // namespace

ScreenDevice::ScreenDevice() {
    setMode(ScreenMode::Mode13);
}

void ScreenDevice::setMode(ScreenMode mode) {
    mode_ = mode;
    const bool high = mode == ScreenMode::Mode12;
    width_ = high ? 640 : 320;
    height_ = high ? 480 : 200;
    cellHeight_ = high ? 16 : 8;
    textColumns_ = width_ / kCellWidth;
    textRows_ = height_ / cellHeight_;
    foreground_ = 15;
    penColour_ = 15;
    // A fresh mode puts the pen in the middle of the screen, where relative moves start from.
    penX_ = width_ / 2;
    penY_ = height_ / 2;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    fillDone_.assign(pixels_.size() / 8, 0);
    cells_.assign(static_cast<std::size_t>(textColumns_) * textRows_, TextCell{});
    tileColumns_ = width_ / kChangeTile;
    tileChanges_.assign(static_cast<std::size_t>(tileColumns_) * (height_ / kChangeTile), 0);
    resetTextWindow();
    cursorRow_ = 1;
    cursorColumn_ = 1;
    markAllChanged();
}

void ScreenDevice::markAllChanged() {
    ++generation_;
    std::fill(tileChanges_.begin(), tileChanges_.end(), generation_);
}

void ScreenDevice::markChanged(int left, int top, int right, int bottom) {
    const int lastColumn = right / kChangeTile;
    for (int row = top / kChangeTile; row <= bottom / kChangeTile; ++row) {
        std::uint64_t* tiles = &tileChanges_[static_cast<std::size_t>(row) * tileColumns_];
        std::fill(tiles + left / kChangeTile, tiles + lastColumn + 1, generation_);
    }
}

// Runs of changed tiles along each row of tiles; a run just under one of the same columns
// makes that rectangle taller, so a changed block of the screen is one rectangle.
void ScreenDevice::changedSince(std::uint64_t since, std::vector<ScreenRect>& rects) const {
    rects.clear();
    std::vector<ScreenRect> open;  // the rectangles that reach the row above, left to right
    std::vector<ScreenRect> reaching;
    const int tileRows = height_ / kChangeTile;
    for (int row = 0; row < tileRows; ++row) {
        const std::uint64_t* tiles = &tileChanges_[static_cast<std::size_t>(row) * tileColumns_];
        std::size_t above = 0;
        reaching.clear();
        for (int column = 0; column < tileColumns_;) {
            if (tiles[column] <= since) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < tileColumns_ && tiles[column] > since) {
                ++column;
            }
            const ScreenRect run{first * kChangeTile, row * kChangeTile,
                                 (column - first) * kChangeTile, kChangeTile};
            while (above < open.size() && open[above].x < run.x) {
                rects.push_back(open[above++]);
            }
            if (above < open.size() && open[above].x == run.x && open[above].width == run.width) {
                reaching.push_back(open[above++]);
                reaching.back().height += kChangeTile;
            } else {
                reaching.push_back(run);
            }
        }
        rects.insert(rects.end(), open.begin() + static_cast<std::ptrdiff_t>(above), open.end());
        open.swap(reaching);
    }
    rects.insert(rects.end(), open.begin(), open.end());
}

ScreenDevice::Snapshot ScreenDevice::snapshot() const {
    return {mode_, foreground_, cursorRow_, cursorColumn_, windowTop_, windowBottom_,
            penX_, penY_,       penColour_, pixels_,       cells_};
}

void ScreenDevice::restore(const Snapshot& snapshot) {
    // The mode first, for the sizes; then every setting and the whole picture over it.
    setMode(snapshot.mode);
    foreground_ = snapshot.foreground;
    cursorRow_ = snapshot.cursorRow;
    cursorColumn_ = snapshot.cursorColumn;
    windowTop_ = snapshot.windowTop;
    windowBottom_ = snapshot.windowBottom;
    penX_ = snapshot.penX;
    penY_ = snapshot.penY;
    penColour_ = snapshot.penColour;
    pixels_ = snapshot.pixels;
    cells_ = snapshot.cells;
    markAllChanged();
}

void ScreenDevice::clearScreen() {
    fillRows(1, textRows_);
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void ScreenDevice::clearTextWindow() {
    fillRows(windowTop_, windowBottom_);
    cursorRow_ = windowTop_;
    cursorColumn_ = 1;
}

void ScreenDevice::fillRows(int topRow, int bottomRow) {
    ++generation_;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * cellHeight_;
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(rowBytes * (topRow - 1)),
              pixels_.begin() + static_cast<std::ptrdiff_t>(rowBytes * bottomRow), 0);
    std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(textColumns_ * (topRow - 1)),
              cells_.begin() + static_cast<std::ptrdiff_t>(textColumns_ * bottomRow), TextCell{});
    markChanged(0, (topRow - 1) * cellHeight_, width_ - 1, bottomRow * cellHeight_ - 1);
}

void ScreenDevice::setTextWindow(int topRow, int bottomRow) {
    if (topRow < 1 || bottomRow > textRows_ || topRow > bottomRow) {
        invalidScreenArgument();
    }
    windowTop_ = topRow;
    windowBottom_ = bottomRow;
}

void ScreenDevice::resetTextWindow() {
    windowTop_ = 1;
    windowBottom_ = textRows_;
}

void ScreenDevice::setColour(int colour) {
    checkColour(colour);
    foreground_ = colour;
}

void ScreenDevice::locate(int row, int column) {
    if (row < 1 || row > textRows_ || column < 1 || column > textColumns_) {
        invalidScreenArgument();
    }
    cursorRow_ = row;
    cursorColumn_ = column;
}

void ScreenDevice::print(std::string_view text, LineEnd end) {
    ++generation_;
    for (const char c : text) {
        putCharacter(static_cast<std::uint8_t>(c));
    }
    if (end == LineEnd::NewLine) {
        endLine();
    }
}

void ScreenDevice::printNumber(double value, LineEnd end) {
    print(numberToText(value) + " ", end);
}

void ScreenDevice::printUsing(std::string_view picture, double value, LineEnd end) {
    print(formatPicture(picture, value), end);
}

// The cursor may stand one past the last column after a character there; the wrap to the next
// row happens only when another character follows, so a line end after a full row does not
// skip a row.
void ScreenDevice::putCharacter(std::uint8_t code) {
    if (cursorColumn_ > textColumns_) {
        endLine();
    }
    const Font& font = mode_ == ScreenMode::Mode12 ? font8x16() : font8x8();
    const std::uint8_t* glyph = font.glyph(code);
    const int left = (cursorColumn_ - 1) * kCellWidth;
    const int top = (cursorRow_ - 1) * cellHeight_;
    const auto ink = static_cast<std::uint8_t>(foreground_);
    for (int row = 0; row < cellHeight_; ++row) {
        std::uint8_t* line = &pixels_[static_cast<std::size_t>(top + row) * width_ + left];
        for (int bit = 0; bit < kCellWidth; ++bit) {
            line[bit] = (glyph[row] & (0x80 >> bit)) != 0 ? ink : 0;
        }
    }
    cells_[static_cast<std::size_t>(cursorRow_ - 1) * textColumns_ + cursorColumn_ - 1] =
        TextCell{code, ink};
    markChanged(left, top, left + kCellWidth - 1, top + cellHeight_ - 1);
    ++cursorColumn_;
}

// The last row of the text window is where line ends stop: the screen never scrolls.
void ScreenDevice::endLine() {
    if (cursorRow_ < windowBottom_) {
        ++cursorRow_;
    }
    cursorColumn_ = 1;
}

void ScreenDevice::plot(int x, int y) {
    plot(x, y, foreground_);
}

void ScreenDevice::plot(int x, int y, int colour) {
    setPixel(x, y, colour);
    penX_ = x;
    penY_ = y;
    penColour_ = colour;
}

void ScreenDevice::box(int x1, int y1, int x2, int y2, int colour, BoxStyle style) {
    checkColour(colour);
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    const int left = std::max(x1, 0);
    const int right = std::min(x2, width_ - 1);
    const int top = std::max(y1, 0);
    const int bottom = std::min(y2, height_ - 1);
    ++generation_;
    if (left > right || top > bottom) {
        return;
    }
    const auto ink = static_cast<std::uint8_t>(colour);
    if (style == BoxStyle::Filled) {
        markChanged(left, top, right, bottom);
    } else {
        // Only the outline: a large box's inside is not presented again.
        for (const int y : {y1, y2}) {
            if (y == top || y == bottom) {
                markChanged(left, y, right, y);
            }
        }
        for (const int x : {x1, x2}) {
            if (x == left || x == right) {
                markChanged(x, top, x, bottom);
            }
        }
    }
    for (int y = top; y <= bottom; ++y) {
        std::uint8_t* line = &pixels_[static_cast<std::size_t>(y) * width_];
        if (style == BoxStyle::Filled || y == y1 || y == y2) {
            std::fill(line + left, line + right + 1, ink);
        } else {
            if (x1 == left) {
                line[x1] = ink;
            }
            if (x2 == right) {
                line[x2] = ink;
            }
        }
    }
    if (style == BoxStyle::Filled) {
        forgetCoveredCells(left, top, right, bottom);
    }
}

// A filled box wipes out the characters of the cells it covers whole, so the text shadow
// keeps telling what the screen shows.
void ScreenDevice::forgetCoveredCells(int left, int top, int right, int bottom) {
    const int firstColumn = (left + 7) / 8;
    const int lastColumn = (right + 1) / 8 - 1;
    const int firstRow = (top + cellHeight_ - 1) / cellHeight_;
    const int lastRow = (bottom + 1) / cellHeight_ - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            cells_[static_cast<std::size_t>(row) * textColumns_ + column] = TextCell{};
        }
    }
}

// A scanline fill over an explicit stack of seed points. Each popped seed grows into the
// widest run of its row that is neither border nor already filled; the runs of fillable pixels
// just above and below it become new seeds. Done pixels are told apart by a mark of their own,
// not by their colour, so pixels that already have the fill colour do not stop the fill.
void ScreenDevice::floodFill(int x, int y, int fillColour, int borderColour) {
    const int fill = fillColour == -1 ? foreground_ : fillColour;
    const int border = borderColour == -1 ? fill : borderColour;
    checkColour(fill);
    checkColour(border);
    ++generation_;
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        return;
    }
    const auto ink = static_cast<std::uint8_t>(fill);
    const auto wall = static_cast<std::uint8_t>(border);
    const auto fillable = [&](std::size_t at) {
        return pixels_[at] != wall && ((fillDone_[at / 8] >> (at % 8)) & 1) == 0;
    };

    struct Seed {
        int x;
        int y;
    };
    std::vector<Seed> seeds{{x, y}};
    int topRow = y;
    int bottomRow = y;
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        const std::size_t rowStart = static_cast<std::size_t>(seed.y) * width_;
        if (!fillable(rowStart + seed.x)) {
            continue;
        }
        int left = seed.x;
        while (left > 0 && fillable(rowStart + left - 1)) {
            --left;
        }
        int right = seed.x;
        while (right < width_ - 1 && fillable(rowStart + right + 1)) {
            ++right;
        }
        std::memset(&pixels_[rowStart + left], ink, static_cast<std::size_t>(right - left + 1));
        markDone(fillDone_, rowStart + left, rowStart + right);
        topRow = std::min(topRow, seed.y);
        bottomRow = std::max(bottomRow, seed.y);
        markChanged(left, seed.y, right, seed.y);
        for (const int neighbourY : {seed.y - 1, seed.y + 1}) {
            if (neighbourY < 0 || neighbourY >= height_) {
                continue;
            }
            const std::size_t neighbourStart = static_cast<std::size_t>(neighbourY) * width_;
            bool inRun = false;
            for (int at = left; at <= right; ++at) {
                const bool open = fillable(neighbourStart + at);
                if (open && !inRun) {
                    seeds.push_back({at, neighbourY});
                }
                inRun = open;
            }
        }
    }
    // Only the rows this fill marked are cleared for the next one.
    const auto rowBytes = static_cast<std::ptrdiff_t>(width_ / 8);
    std::fill(fillDone_.begin() + topRow * rowBytes, fillDone_.begin() + (bottomRow + 1) * rowBytes,
              0);
}

void ScreenDevice::draw(std::string_view commands) {
    int colour = penColour_;
    bool moveOnly = false;
    std::size_t at = 0;
    ++generation_;
    while (at < commands.size()) {
        const char written = commands[at++];
        if (written == ' ') {
            continue;
        }
        const char letter = static_cast<char>(written | 0x20);  // either case
        if (letter == 'b') {
            moveOnly = true;
            continue;
        }
        const int count = readCount(commands, at);
        if (letter == 'c') {
            checkColour(count);
            colour = count;
            continue;
        }
        const Step step = stepOf(letter);
        if (!moveOnly) {
            const auto ink = static_cast<std::uint8_t>(colour);
            for (int i = 0; i <= count; ++i) {
                const int x = penX_ + step.dx * i;
                const int y = penY_ + step.dy * i;
                if (x >= 0 && x < width_ && y >= 0 && y < height_) {
                    pixels_[static_cast<std::size_t>(y) * width_ + x] = ink;
                    markChanged(x, y, x, y);
                }
            }
        }
        penX_ += step.dx * count;
        penY_ += step.dy * count;
        moveOnly = false;
    }
}

void ScreenDevice::setPixel(int x, int y, int colour) {
    checkColour(colour);
    ++generation_;
    if (x >= 0 && x < width_ && y >= 0 && y < height_) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = static_cast<std::uint8_t>(colour);
        markChanged(x, y, x, y);
    }
}

int ScreenDevice::pixel(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        return -1;
    }
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

TextCell ScreenDevice::cell(int row, int column) const {
    if (row < 1 || row > textRows_ || column < 1 || column > textColumns_) {
        return TextCell{};
    }
    return cells_[static_cast<std::size_t>(row - 1) * textColumns_ + column - 1];
}

std::string ScreenDevice::rowText(int row) const {
    std::string text;
    if (row < 1 || row > textRows_) {
        return text;
    }
    for (int column = 1; column <= textColumns_; ++column) {
        text += static_cast<char>(cell(row, column).code);
    }
    return text;
}

}  // namespace platform
