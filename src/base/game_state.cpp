/*
 * Resets the shared game record along with files and sound, and converts letter case byte by byte,
 * independent of the locale.
 */
#include "base/game_state.h"

namespace game {

using platform::Platform;

void resetAllState(GameState& state, Platform& platform) {
    // Assigned in place, so references to the record stay valid.
    state = GameState{};
    platform.files.closeAll();
    platform.sound.reset();
}

std::string toCapitals(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string toSmallLetters(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace game
