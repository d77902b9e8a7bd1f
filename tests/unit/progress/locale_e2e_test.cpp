// Whole games on the headless twin under a decimal comma: the scores file and the history are
// byte for byte those of the C locale, so that every system reads what another wrote.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "progress/history_file.h"
#include "progress_script.h"
#include "support/challenge_script.h"
#include "support/comma_locale.h"
#include "support/memory_file_store.h"
#include "support/progress_game.h"

namespace {

constexpr const char* kScores = "res.dat";
// A table with a fraction among its scores, which the challenge's score is entered into.
constexpr const char* kTable =
    "9000,\"LUIS\"\r\n2500.5,\"MEDIO\"\r\n20,\"BEA\"\r\n15.25,\"C\"\r\n10,\"D\"\r\n";

// A FRASE SIMPLE typed with one wrong key, then a whole EL RETO, in one store: the files they
// leave.
std::map<std::string, std::string> filesOfTwoGames(const std::string& simple,
                                                   const std::string& challenge) {
    test_support::MemoryFileStore store;
    store.files[kScores] = kTable;
    for (const std::string* script : {&simple, &challenge}) {
        test_support::ProgressGame game(*script, store);
        EXPECT_EQ(game.run(), 0);
        EXPECT_TRUE(game.notKept().empty());
    }
    return store.files;
}

TEST(LocaleGames, ScoresAndHistoryAreTheSameUnderADecimalComma) {
    // The scripts are made in the C locale, and each game runs from the same scripts.
    const std::string phrase = progress_test::phraseAfter(progress_test::kToSimplePrompt);
    ASSERT_GT(phrase.size(), 2U);
    const std::string simple = std::string(progress_test::kToSimplePrompt) + "key space\n" +
                               progress_test::typing(phrase.substr(0, 2)) + "key q\n" +
                               progress_test::typing(phrase.substr(2)) +
                               "wait 0.5\nkey space\nwait 0.5\nkey n\n";
    const std::string challenge =
        challenge_script::challengeScript({.name = "eva", .wrongKeyPhrase = 3, .shots = false});

    const std::map<std::string, std::string> inC = filesOfTwoGames(simple, challenge);
    std::map<std::string, std::string> inSpanish;
    {
        const test_support::CommaLocale spanish;
        ASSERT_TRUE(spanish.installed()) << test_support::kSpanishLocale
                                         << " is not installed (scripts/setup test generates it)";
        inSpanish = filesOfTwoGames(simple, challenge);
    }

    // The games wrote numbers with fractions, in the table and in the history.
    const std::string& scores = inC.at(kScores);
    EXPECT_NE(scores.find("\"EVA\""), std::string::npos) << scores;
    EXPECT_NE(scores.find("2500.5,"), std::string::npos) << scores;
    const std::string& history = inC.at(progress::kHistoryName);
    EXPECT_NE(history.find("FRASE SIMPLE"), std::string::npos) << history;
    EXPECT_NE(history.find("EL RETO"), std::string::npos) << history;
    EXPECT_NE(history.find_first_of('.'), std::string::npos) << history;

    EXPECT_EQ(inSpanish.at(kScores), scores);
    EXPECT_EQ(inSpanish.at(progress::kHistoryName), history);
}

}  // namespace
