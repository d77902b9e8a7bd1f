#include "results/name_entry.h"

#include <string_view>

#include "platform/cp437_text.h"

namespace results {

using platform::Platform;

using platform::LineEnd;
using platform::operator""_cp437;
using platform::ScreenMode;

namespace {

// The typing ends as soon as the name is longer than this.
constexpr std::size_t kLongestUnfinishedName = 10;
constexpr int kNameRow = 14;
constexpr int kNameCentreColumn = 21;
constexpr std::string_view kNameQuestion = "¿ME DICES TU NOMBRE, POR FAVOR?"_cp437;
constexpr std::string_view kConfirmQuestion = "¿Está correcto?"_cp437;

void printAt(Platform& platform, int row, int column, std::string_view text) {
    platform.screen.locate(row, column);
    platform.screen.print(text, LineEnd::NewLine);
}

// A name holds only the capitals A to Z and the blank; every other key, an extended key's two
// characters included, is ignored.
bool isNameCharacter(const std::string& key) {
    return key.size() == 1 && (key[0] == ' ' || (key[0] >= 'A' && key[0] <= 'Z'));
}

// Polls until the key, in capitals, is "S" or "N".
std::string pollForYesOrNo(Platform& platform) {
    std::string answer;
    do {
        answer = game::toCapitals(platform.input.poll());
    } while (answer != "S" && answer != "N");
    return answer;
}

}  // namespace

void askPlayerName(std::string& name, Platform& platform) {
    auto& screen = platform.screen;
    screen.setMode(ScreenMode::Mode13);
    screen.clearScreen();
    screen.setColour(4);
    printAt(platform, 12, 6, kNameQuestion);
    // The question stays above the window; answering "N" clears only what is below it.
    screen.setTextWindow(13, 24);

    std::string answer;
    int count = 0;
    int offset = 0;
    while (answer != "S") {
        const std::string key = game::toCapitals(platform.input.poll());
        screen.setColour(9);
        if (isNameCharacter(key)) {
            name += key;
            ++count;
            // The name grows one column to the left every second character, so it stays
            // centred and each print covers the one before.
            if (count % 2 == 0) {
                ++offset;
            }
            printAt(platform, kNameRow, kNameCentreColumn - offset, name);
        }
        if (name.size() > kLongestUnfinishedName || key == "\r") {
            if (name == "NO") {
                screen.setColour(4);
                printAt(platform, 17, 11, "Pero que tonto eres...");
            }
            screen.setColour(8);
            printAt(platform, 20, 12, kConfirmQuestion);
            answer = pollForYesOrNo(platform);
            if (answer == "S") {
                screen.resetTextWindow();
                screen.setMode(ScreenMode::Mode12);
            } else {
                screen.clearTextWindow();
                count = 0;
                offset = 0;
                name.clear();
            }
        }
    }
}

}  // namespace results
