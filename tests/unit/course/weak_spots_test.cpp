// The weakest keys and letter pairs of small histories: the worst first, only among the keys
// allowed, none before it was wanted often enough, a miss placed where the cursor stood, and the
// course's lines counted by their own text like the game's phrases by theirs.

#include "course/weak_spots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/progress_summary.h"

namespace {

progress::HistoryRecord courseLine(const std::string& text, const std::string& expected,
                                   const std::string& typed) {
    progress::HistoryRecord record;
    record.exercise = "PRÁCTICA";
    record.phrase = 1;
    record.text = text;
    record.correct = static_cast<int>(text.size());
    record.keystrokes = record.correct + static_cast<int>(expected.size());
    record.expected = expected;
    record.typed = typed;
    return record;
}

std::vector<std::string> texts(const std::vector<course::Target>& targets) {
    std::vector<std::string> shown;
    for (const course::Target& target : targets) {
        shown.push_back(target.text);
    }
    return shown;
}

TEST(WeakSpots, AreTheKeysAndPairsMissedMostForHowOftenTheyWereWanted) {
    // Each "sala sala" misses its first "a" twice, where it follows "s": the a is missed in 6 of
    // its 18 wants, the pair "sa" in 6 of 12; "dad dad" misses one d of 5.
    std::vector<progress::HistoryRecord> records(3, courseLine("sala sala", "aa", "ss"));
    records.push_back(courseLine("dad dad", "d", "f"));
    // An f missed once in two wants is too little to go by.
    records.push_back(courseLine("fa", "f", "g"));
    EXPECT_EQ(texts(course::weakSpots(records, progress::gamePhrases(), "asdfjkl", 3, 2)),
              (std::vector<std::string>{"a", "d", "sa"}));
    EXPECT_EQ(texts(course::weakSpots(records, progress::gamePhrases(), "asdfjkl", 1, 0)),
              (std::vector<std::string>{"a"}));
    // Among other keys only: no a, and no pair that holds it.
    EXPECT_EQ(texts(course::weakSpots(records, progress::gamePhrases(), "dsl", 3, 2)),
              (std::vector<std::string>{"d"}));
}

TEST(WeakSpots, CountTheGamesPhrasesByTheirTableAndIgnoreSummaries) {
    const std::array<std::string, 33> table = progress::gamePhrases();
    const char first = table[1].front();
    // Phrase 1 missed at its first character five times, in records written before the file
    // kept texts.
    progress::HistoryRecord game;
    game.exercise = "FRASE SIMPLE";
    game.phrase = 1;
    game.keystrokes = 1;
    game.correct = 0;
    game.expected = std::string(1, first);
    game.typed = "#";
    std::vector<progress::HistoryRecord> records(5, game);
    progress::HistoryRecord summary;
    summary.exercise = "EL RETO";
    summary.ending = progress::Ending::ChallengeSummary;
    summary.expected = "zzzzzz";
    summary.typed = "xxxxxx";
    records.push_back(summary);
    EXPECT_EQ(texts(course::weakSpots(records, table, std::string(1, first) + "z", 3, 0)),
              (std::vector<std::string>{std::string(1, first)}));
}

TEST(WeakSpots, OfNoHistoryAreNone) {
    EXPECT_TRUE(course::weakSpots({}, progress::gamePhrases(), "asdfjkl", 3, 2).empty());
}

}  // namespace
