// The phrase table and the choice of the next phrase.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../e2e/exercise_machine.h"
#include "exercise/phrases.h"
#include "keyboard/key_map.h"

namespace exercise {
namespace {

using game::GameState;

// Lengths count every character once, accented ones included, so a code page 437 escape that
// swallowed the letters after it would show here.
constexpr std::size_t kLengths[33] = {0,  20, 35, 48, 23, 28, 43, 33, 42, 52, 55,
                                      40, 33, 47, 46, 36, 42, 35, 39, 44, 48, 38,
                                      29, 40, 44, 30, 18, 5,  13, 25, 36, 34, 27};

TEST(Phrases, TableHoldsTheThirtyTwoTexts) {
    GameState state;
    fillPhraseTable(state);
    EXPECT_EQ(state.phrases[0], "");
    for (int number = 1; number <= 32; ++number) {
        EXPECT_EQ(state.phrases[number].size(), kLengths[number]) << "phrase " << number;
    }
    EXPECT_EQ(state.phrases[1], "Soy el gran pichote.");
    EXPECT_EQ(state.phrases[10],
              "La Espada del Nefa supera con creces a El D\xA1"
              "a del Zu\xA4"
              "o.");
    EXPECT_EQ(state.phrases[13],
              "Yuxtaposici\xA2"
              "n intr\xA1"
              "nseca de las pseudoim\xA0"
              "genes.");
    EXPECT_EQ(state.phrases[32],
              "Los heavies tambi\x82"
              "n lloran.");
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
