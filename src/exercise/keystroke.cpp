#include "exercise/keystroke.h"

#include "exercise/phrase_screen.h"
#include "keyboard/key_map.h"

namespace exercise {

using game::GameState;
using platform::Platform;

using platform::LineEnd;

namespace {

// Character number `number` (from 1) of the phrase, as a one-character string.
std::string characterOf(const std::string& phrase, float number) {
    return phrase.substr(static_cast<std::size_t>(number) - 1, 1);
}

void advanceCursor(GameState& state, Platform& platform) {
    platform::ScreenDevice& screen = platform.screen;
    const std::string& phrase = state.phrases[static_cast<std::size_t>(state.phraseIndex)];
    const auto length = static_cast<float>(phrase.size());
    const auto column = [](float value) { return static_cast<int>(value); };
    // Only the character typed last stands out, so the one before it goes back to the phrase's
    // colour.
    if (state.cursorPos > 0) {
        screen.setColour(kPhraseColour);
        screen.locate(kPhraseRow, column(state.cursorPos));
        screen.print(characterOf(phrase, state.cursorPos), LineEnd::NewLine);
    }
    state.cursorPos += 1;
    screen.setColour(kTypedColour);
    screen.locate(kPhraseRow, column(state.cursorPos));
    screen.print(characterOf(phrase, state.cursorPos), LineEnd::NewLine);
    // After the last character the arrow stays over it.
    if (state.cursorPos < length) {
        screen.setColour(0);
        screen.locate(kArrowRow, column(state.cursorPos));
        screen.print(kArrow, LineEnd::NewLine);
        screen.setColour(kPhraseColour);
        screen.locate(kArrowRow, column(state.cursorPos + 1));
        screen.print(kArrow, LineEnd::NewLine);
    }
}

}  // namespace

void handleKeystroke(GameState& state, const std::string& key, Platform& platform) {
    // Keys the drawn keyboard does not have, and the empty poll, are not part of the exercise.
    const keyboard::KeyMapEntry* entry = keyboard::findKeyMapEntry(key);
    if (entry == nullptr) {
        return;
    }
    state.keystrokes += 1;
    keyboard::lightKeySquare(state, *entry, platform.screen);
    const std::string& phrase = state.phrases[static_cast<std::size_t>(state.phraseIndex)];
    // Exact: a capital and a small letter differ, an accented vowel matches only itself.
    if (key != characterOf(phrase, state.cursorPos + 1)) {
        platform.sound.play(kWrongKeyMusic);
        return;
    }
    platform.sound.tone(entry->toneHz, kClickTicks);
    advanceCursor(state, platform);
}

}  // namespace exercise
