// How each key typed into a phrase is judged: counted or ignored, clicked or beeped, and how the
// phrase's colours and the arrow over it follow. Phrase 17 is run in "FRASE SIMPLE" on a freshly
// drawn exercise screen, on the headless machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exercise/phrase_run.h"
#include "exercise/phrases.h"
#include "keyboard/keyboard_picture.h"
#include "support/exercise_machine.h"
#include "support/shot_text.h"

namespace exercise_test {

using test_support::inkColours;
namespace {

// "La vida es más dura que una piedra."
constexpr int kPhraseNumber = 17;
constexpr std::size_t kPhraseLength = 35;
constexpr std::string_view kPhrase = "La vida es m\xA0s dura que una piedra.";

struct Sounds {
    int clicks = 0;       // "tone 50 0.5": a right character key
    int spaceClicks = 0;  // "tone 200 0.5": a right space
    int beeps = 0;        // "play mba64": a wrong key
};

struct KeystrokeCase {
    const char* name;
    std::string keys;  // script lines after the ready prompt's key
    float cursorPos;   // characters typed right
    float keystrokes;  // keys counted
    Sounds sounds;
    std::string lastSound;
};

const KeystrokeCase kCases[] = {
    {"RightCapital", "key L\n", 1, 1, {1, 0, 0}, "tone 50 0.5"},
    {"SmallLetterWhereACapitalIsExpected", "key l\n", 0, 1, {0, 0, 1}, "play mba64"},
    {"CapitalWhereASmallLetterIsExpected", "text LA\n", 1, 2, {1, 0, 1}, "play mba64"},
    {"WrongKeysKeepTheCursorForTheNext", "text LxxAa\n", 2, 5, {2, 0, 3}, "tone 50 0.5"},
    {"RightSpaceClicksHigher", "text La \n", 3, 3, {2, 1, 0}, "tone 200 0.5"},
    {"KeysWithoutAnEntryAreIgnored",
     "key 5\nkey -\nkey ?\nkey enter\nkey backspace\nkey esc\nkey up\nkey \xC3\x89\n",
     0,
     0,
     {0, 0, 0},
     ""},
    {"KeysWithoutAnEntryBetweenRightKeys",
     "key L\nkey 5\nkey enter\nkey right\nkey a\n",
     2,
     2,
     {2, 0, 0},
     "tone 50 0.5"},
    {"PlainVowelWhereTheAccentedOneIsExpected",
     "text La vida es ma\n",
     12,
     13,
     {9, 3, 1},
     "play mba64"},
    {"AccentedVowel", "text La vida es m\xC3\xA1\n", 13, 13, {10, 3, 0}, "tone 50 0.5"},
    // A key that arrives together with the last one is read in the next pass and thrown away.
    {"KeyAfterTheEndIsSwallowed",
     "text La vida es m\xC3\xA1s dura que una piedra.\ngap 0\nkey x\ngap 0.1\n",
     35,
     35,
     {28, 7, 0},
     "tone 50 0.5"},
};

// Names the case in failure messages.
void PrintTo(const KeystrokeCase& test, std::ostream* out) {
    *out << test.name;
}

class ExerciseKeystroke : public ::testing::TestWithParam<KeystrokeCase> {};

TEST_P(ExerciseKeystroke, CountsJudgesAndShows) {
    const KeystrokeCase& test = GetParam();
    HeadlessGame game("wait 0.5\nkey space\n" + test.keys + "wait 0.05\nshot typed.png\n");
    game::GameState state;
    platform::Platform& platform = game.platform();
    game.run(
        [&] {
            platform.screen.setMode(platform::ScreenMode::Mode12);
            keyboard::drawKeyboardPicture(state, platform.screen);
            exercise::fillPhraseTable(state);
            state.modeSimple = 1;
            // What the phrase choice leaves for a fresh picture.
            state.phraseIndex = kPhraseNumber;
            state.lastKeyX = -1;
            state.lastKeyY = -1;
            state.spaceBarUnlit = 1;
            game::GameObserver unwatched;
            exercise::runPhrase(state, platform, unwatched);
        },
        1);
    ASSERT_EQ(game.shots().size(), 1U);
    const platform::headless::Shot& shot = game.shot(0);
    ASSERT_EQ(phraseOnScreen(shot), kPhrase);

    EXPECT_EQ(state.cursorPos, test.cursorPos);
    EXPECT_EQ(state.keystrokes, test.keystrokes);
    const std::vector<std::string> events = game.events();
    const auto count = [&](std::string_view event) {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    };
    EXPECT_EQ(count("tone 50 0.5"), test.sounds.clicks);
    EXPECT_EQ(count("tone 200 0.5"), test.sounds.spaceClicks);
    EXPECT_EQ(count("play mba64"), test.sounds.beeps);
    EXPECT_EQ(events.size(), static_cast<std::size_t>(test.sounds.clicks + test.sounds.spaceClicks +
                                                      test.sounds.beeps));
    EXPECT_EQ(events.empty() ? "" : events.back(), test.lastSound);

    // The arrow stands over the next character, or over the last one at the end; the arrows
    // drawn before were blanked.
    const auto typed = static_cast<int>(test.cursorPos);
    const int arrowColumn = typed < static_cast<int>(kPhraseLength) ? typed + 1 : typed;
    EXPECT_EQ(inkColours(shot, 1, arrowColumn), std::set<int>{9});
    EXPECT_EQ(inkColours(shot, 1, 1, 80), std::set<int>{9});
    // Only the character typed last stands out in yellow; a blank shows nothing.
    for (int column = 1; column <= static_cast<int>(kPhraseLength); ++column) {
        const bool blank = kPhrase[column - 1] == ' ';
        const std::set<int> expected =
            blank ? std::set<int>{} : std::set<int>{column == typed ? 14 : 9};
        EXPECT_EQ(inkColours(shot, 2, column), expected) << "column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ExerciseKeystroke, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exercise_test
