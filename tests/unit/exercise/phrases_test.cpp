// The phrase table and the choice of the next phrase.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "exercise/phrases.h"
#include "keyboard/key_map.h"
#include "support/exercise_machine.h"
#include "support/phrase_table.h"

namespace exercise {
namespace {

using game::GameState;

// Each phrase byte for byte, and its length counting every character once, accented ones
// included.
TEST(Phrases, TableHoldsTheThirtyTwoTexts) {
    GameState state;
    fillPhraseTable(state);
    EXPECT_EQ(state.phrases[0], "");
    for (const phrase_table::PhraseText& expected : phrase_table::kPhraseTexts) {
        const std::string& phrase = state.phrases[static_cast<std::size_t>(expected.number)];
        EXPECT_EQ(phrase, phrase_table::cp437Of(expected.text)) << "phrase " << expected.number;
        EXPECT_EQ(phrase.size(), expected.length) << "phrase " << expected.number;
    }
}

// A character without a key map entry could never be typed: the cursor would stop before it.
TEST(Phrases, EveryCharacterCanBeTyped) {
    GameState state;
    fillPhraseTable(state);
    for (int number = 1; number <= 32; ++number) {
        for (char character : state.phrases[number]) {
            EXPECT_NE(keyboard::findKeyMapEntry(std::string(1, character)), nullptr)
                << "code " << static_cast<int>(static_cast<unsigned char>(character))
                << " in phrase " << number;
        }
    }
}

TEST(Phrases, ChallengeTakesThemInOrder) {
    exercise_test::HeadlessGame machine("");
    GameState state;
    state.modeChallenge = 1;
    for (float expected = 1; expected <= 32; ++expected) {
        state.lastKeyX = 122;
        state.spaceBarUnlit = 0;
        choosePhrase(state, machine.platform());
        ASSERT_EQ(state.phraseIndex, expected);
        // The new phrase starts on a picture where nothing is lit.
        EXPECT_EQ(state.lastKeyX, -1);
        EXPECT_EQ(state.lastKeyY, -1);
        EXPECT_EQ(state.spaceBarUnlit, 1);
    }
}

// Outside the challenge every number from 1 to 32 comes up, and nothing else.
TEST(Phrases, RandomChoiceCoversTheWholeTable) {
    exercise_test::HeadlessGame machine("");
    GameState state;
    state.modeSimple = 1;
    std::set<float> chosen;
    for (int seed = 0; seed < 2000; ++seed) {
        machine.platform().random.seed(43200 + seed / 100.0);
        choosePhrase(state, machine.platform());
        chosen.insert(state.phraseIndex);
    }
    EXPECT_EQ(chosen.size(), 32U);
    EXPECT_EQ(*chosen.begin(), 1);
    EXPECT_EQ(*chosen.rbegin(), 32);
}

}  // namespace
}  // namespace exercise
