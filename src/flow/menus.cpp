#include "flow/menus.h"

#include <string>

#include "base/exercises.h"
#include "platform/key_buffer.h"

namespace game {

using platform::Platform;

using platform::BoxStyle;
using platform::LineEnd;

namespace {

const std::string kCursorUp = platform::extendedKey(platform::scan::kUp);
const std::string kCursorDown = platform::extendedKey(platform::scan::kDown);
const std::string kEnter = "\r";

// A menu line is marked by the y of its text row's top pixel row; the marker steps by
// kLineStep.

struct MainMenuLine {
    float y;
    int row;
    std::string_view label;
};

constexpr int kMainMenuColumn = 16;
constexpr int kMainMenuColour = 2;
constexpr MainMenuLine kMainMenuLines[] = {
    {kLineFraseSimple, 8, kFraseSimple},
    {kLineFraseMix, 10, kFraseMix},
    {kLineElReto, 12, kElReto},
    {kLineNefaCombate, 14, kNefaCombate},
    {kLinePuntuaciones, 16, "PUNTUACIONES"},
    {kLineSalir, 18, "SALIR"},
};
constexpr float kMainMenuFirstY = kLineFraseSimple;
constexpr float kMainMenuLastY = kLineSalir;

struct DifficultyLine {
    float y;
    int row;
    const char* label;
    int colour;
    float rivalDivisor;
};

constexpr int kDifficultyColumn = 14;
constexpr DifficultyLine kDifficultyLines[] = {
    {80, 11, "TENGO UNA HERNIA", 14, 1},
    {96, 13, "PUEDO HACERLO", 2, 3},
    {112, 15, "SOY UNA BESTIA PARDA", 4, 6},
};

const DifficultyLine& difficultyLineAt(float y) {
    for (const DifficultyLine& line : kDifficultyLines) {
        if (line.y == y) {
            return line;
        }
    }
    return kDifficultyLines[0];
}

bool isChoiceKey(const std::string& key) {
    return key == " " || key == kEnter;
}

// The erase box covers the whole arrow with a margin; it is taller than the line pitch, so it
// also covers the neighbouring lines' marker places, but it stops short of every label.
void eraseMainMenuMarker(float y, Platform& platform) {
    const int top = static_cast<int>(y);
    platform.screen.box(85, top - 7, 110, top + 20, 0, BoxStyle::Filled);
}

void eraseDifficultyMarker(float y, Platform& platform) {
    const int top = static_cast<int>(y);
    platform.screen.box(70, top - 7, 95, top + 20, 0, BoxStyle::Filled);
}

// Moves the marker one line up or down for each cursor key, within the menu's first and last
// lines, until Space or Enter chooses; the marker's colour is set for its new line just before
// it is drawn there.
template <typename Erase, typename BeforeDraw>
void moveMarkerUntilChoice(GameState& state, Platform& platform, float firstY, float lastY,
                           Erase erase, BeforeDraw beforeDraw) {
    do {
        state.lastKey = platform.input.poll();
        float step = 0;
        if (state.lastKey == kCursorUp && state.menuCursorY > firstY) {
            step = -kLineStep;
        }
        if (state.lastKey == kCursorDown && state.menuCursorY < lastY) {
            step = kLineStep;
        }
        if (step != 0) {
            erase(state.menuCursorY, platform);
            state.menuCursorY += step;
            beforeDraw(state.menuCursorY);
            drawMenuMarker(state.menuCursorY, state.modeCombat, platform);
        }
    } while (!isChoiceKey(state.lastKey));
}

}  // namespace

void drawMenuMarker(const float& y, const float& combatFlag, Platform& platform) {
    // In the difficulty menu the labels start further left, so the arrow moves left with them
    // and keeps the colour of the line it points at.
    int shift = 0;
    if (combatFlag == 1) {
        shift = 15;
    } else {
        platform.screen.setColour(1);
    }
    const int top = static_cast<int>(y);
    platform.screen.plot(90 - shift, top);
    platform.screen.draw("r7u4f7g7u4l7u6");
    // From inside the shaft the fill runs on into the head, which is open towards it.
    platform.screen.floodFill(93 - shift, top + 3);
}

void runMainMenu(GameState& state, Platform& platform) {
    platform.screen.setColour(kMainMenuColour);
    for (const MainMenuLine& line : kMainMenuLines) {
        platform.screen.locate(line.row, kMainMenuColumn);
        platform.screen.print(line.label, LineEnd::NewLine);
    }
    state.menuCursorY = kMainMenuFirstY;
    drawMenuMarker(state.menuCursorY, state.modeCombat, platform);
    moveMarkerUntilChoice(state, platform, kMainMenuFirstY, kMainMenuLastY, eraseMainMenuMarker,
                          [](float) {});
}

void runDifficultyMenu(GameState& state, Platform& platform) {
    platform.screen.clearScreen();
    for (const DifficultyLine& line : kDifficultyLines) {
        platform.screen.setColour(line.colour);
        platform.screen.locate(line.row, kDifficultyColumn);
        platform.screen.print(line.label, LineEnd::NewLine);
    }
    state.menuCursorY = kDifficultyFirstY;
    const auto takeLineColour = [&platform](float y) {
        platform.screen.setColour(difficultyLineAt(y).colour);
    };
    takeLineColour(state.menuCursorY);
    drawMenuMarker(state.menuCursorY, state.modeCombat, platform);
    moveMarkerUntilChoice(state, platform, kDifficultyFirstY, kDifficultyLastY,
                          eraseDifficultyMarker, takeLineColour);
    state.rivalDivisor = difficultyLineAt(state.menuCursorY).rivalDivisor;
}

}  // namespace game
