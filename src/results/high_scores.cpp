#include "results/high_scores.h"

#include <array>

#include "base/waits.h"

namespace results {

using platform::Platform;

using platform::LineEnd;

namespace {

constexpr const char* kFileName = "res.dat";
constexpr int kEntries = 5;
// Slot 6 holds the offered entry until the sort has placed it.
constexpr int kOfferedSlot = kEntries + 1;

// Scores and names in slots numbered 1 to 6 (slot 0 is unused); the name in slot k belongs to
// the score in slot k and moves with it.
struct WorkingTable {
    std::array<float, kOfferedSlot + 1> scores{};
    std::array<std::string, kOfferedSlot + 1> names{};
};

// Reads the five entries in file order. Whatever is missing, the whole file, entries or an
// entry's name, stays score 0 and an empty name: the table is still shown and a challenge's
// score still enters. A file that exists but cannot be read ends the program here, before
// anything could overwrite it.
void readEntries(WorkingTable& table, platform::FileService& files) {
    if (!files.openForInputIfExists(kFileName)) {
        return;
    }
    for (int k = 1; k <= kEntries; ++k) {
        if (files.atEnd()) {
            break;
        }
        table.scores[k] = static_cast<float>(files.readNumber());
        if (files.atEnd()) {
            break;
        }
        table.names[k] = files.readString();
    }
    files.close();
}

// Five full passes of exchanges, with no early exit. The offered entry only moves up past
// strictly smaller scores, so it lands below an equal one; and the passes sort all six
// slots, so a file whose entries are out of order comes out in order.
void sortEntries(WorkingTable& table) {
    for (int pass = 1; pass <= kEntries; ++pass) {
        for (int j = 1; j <= kEntries; ++j) {
            if (table.scores[j + 1] > table.scores[j]) {
                std::swap(table.scores[j], table.scores[j + 1]);
                std::swap(table.names[j], table.names[j + 1]);
            }
        }
    }
}

// The file service commits the five lines as one step when the file is closed, so the old
// file stays whole if the writing fails.
void writeEntries(const WorkingTable& table, platform::FileService& files) {
    files.openForOutput(kFileName);
    for (int k = 1; k <= kEntries; ++k) {
        files.writeNumberAndString(table.scores[k], table.names[k]);
    }
    files.close();
}

// Each piece starts with a point plotted in the current colour, which puts the pen there;
// the string's own colour then draws over that point.
void drawGrid(platform::ScreenDevice& screen) {
    struct Piece {
        int x;
        int y;
        const char* commands;
    };
    constexpr Piece kPieces[] = {
        {65, 50, "c1r210d83l210u83"},             // the frame
        {65, 67, "c1r210d16l210d16r210d16l210"},  // the row dividers at y 67, 83, 99, 115
        {100, 50, "c1d83r65u83"},                 // the column dividers at x 100 and 165
    };
    for (const Piece& piece : kPieces) {
        screen.plot(piece.x, piece.y);
        screen.draw(piece.commands);
    }
}

void printEntries(const WorkingTable& table, platform::ScreenDevice& screen) {
    for (int k = 1; k <= kEntries; ++k) {
        const int row = 2 * k + 6;
        screen.setColour(9);
        screen.locate(row, 10);
        screen.printNumber(k, LineEnd::NewLine);
        screen.setColour(2);
        screen.locate(row, 15);
        screen.printUsing("#####", table.scores[k], LineEnd::NewLine);
        screen.locate(row, 23);
        screen.print(table.names[k], LineEnd::NewLine);
    }
}

}  // namespace

void showHighScores(const float& score, const std::string& name, Platform& platform) {
    auto& screen = platform.screen;
    screen.setMode(platform::ScreenMode::Mode13);

    WorkingTable table;
    {
        // Another game entering its score meanwhile waits, so neither record is lost.
        const platform::FileService::Update update(platform.files, kFileName);
        readEntries(table, platform.files);
        table.scores[kOfferedSlot] = score;
        table.names[kOfferedSlot] = name;
        if (table.scores[kOfferedSlot] > table.scores[kEntries]) {
            sortEntries(table);
            writeEntries(table, platform.files);
        }
    }

    screen.setColour(10);
    screen.locate(1, 11);
    screen.print("MAESTROS DEL TECLEO", LineEnd::NewLine);
    drawGrid(screen);
    printEntries(table, screen);
    game::waitKeyClearScreen(platform);
}

}  // namespace results
