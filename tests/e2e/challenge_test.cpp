// Whole "EL RETO" runs on the headless machine: the score of every phrase and the bonuses
// against what the statistics screens showed, the summary, the table and "res.dat" afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "support/challenge_script.h"
#include "support/memory_file_store.h"
#include "support/replay_support.h"
#include "support/shot_text.h"

namespace {

using challenge_script::kPhrases;

constexpr char kFileName[] = "res.dat";

using test_support::textAt;

// The number printed after a label that starts at column 23 of a row.
long numberAfter(const platform::headless::Shot& shot, int row, const std::string& label) {
    const std::string text = textAt(shot, row, 23, 58);
    EXPECT_EQ(text.substr(0, label.size()), label) << "row " << row;
    return std::stol(text.substr(label.size()));
}

const platform::headless::Shot& shotNamed(const platform::headless::ReplayResult& run,
                                          const std::string& file) {
    for (const platform::headless::Shot& shot : run.shots) {
        if (shot.file == file) {
            return shot;
        }
    }
    throw std::runtime_error("no shot " + file);
}

// What the statistics screen of one phrase showed.
struct PhraseFigures {
    long keysPerMinute = 0;
    long correctPerMinute = 0;
    long effectiveness = 0;
};

PhraseFigures figuresOn(const platform::headless::Shot& statistics) {
    return {numberAfter(statistics, 14, "Pulsaciones por minuto:"),
            numberAfter(statistics, 15, "Pulsaciones correctas por minuto:"),
            numberAfter(statistics, 16, "Efectividad:")};
}

struct ChallengeCase {
    const char* what;
    int wrongKeyPhrase;
    std::optional<std::string> stored;  // the file before the run; nothing: no file
    bool enters;                        // whether the score takes the first place
};

void PrintTo(const ChallengeCase& c, std::ostream* out) {
    *out << c.what;
}

class ChallengeTest : public test_support::ReplayTest,
                      public testing::WithParamInterface<ChallengeCase> {};

TEST_P(ChallengeTest, ScoreAddsUpAndReachesTheTable) {
    const ChallengeCase& c = GetParam();
    if (c.stored) {
        folder.write(kFileName, *c.stored);
    }
    const platform::headless::ReplayResult run =
        runScript(challenge_script::challengeScript({.wrongKeyPhrase = c.wrongKeyPhrase}), false);
    ASSERT_EQ(run.exitStatus, 0);

    // Each phrase shows the score gathered before it; each statistics screen its figures.
    long score = 0;
    long keysSum = 0;
    long correctSum = 0;
    long effectivenessSum = 0;
    for (int number = 1; number <= kPhrases; ++number) {
        SCOPED_TRACE("phrase " + std::to_string(number));
        const platform::headless::Shot& phrase =
            shotNamed(run, challenge_script::numbered("phrase", number));
        EXPECT_EQ(textAt(phrase, 1, 65, 6), "PUNTOS");
        EXPECT_EQ(std::stol(textAt(phrase, 2, 60, 11)), score);
        const PhraseFigures figures =
            figuresOn(shotNamed(run, challenge_script::numbered("statistics", number)));
        EXPECT_GT(figures.correctPerMinute, 0);
        EXPECT_EQ(figures.effectiveness == 100, number != c.wrongKeyPhrase);
        score += figures.correctPerMinute + (figures.effectiveness == 100 ? 500 : 0);
        keysSum += figures.keysPerMinute;
        correctSum += figures.correctPerMinute;
        effectivenessSum += figures.effectiveness;
    }
    // A challenge without a wrong key earns 5000 more with its last phrase.
    if (c.wrongKeyPhrase == 0) {
        score += 5000;
    }

    const platform::headless::Shot& summary = shotNamed(run, "summary.png");
    EXPECT_EQ(textAt(summary, 1, 30, 19), "CALIFICACION GLOBAL");
    EXPECT_EQ(numberAfter(summary, 14, "Pulsaciones por minuto:"), keysSum / kPhrases);
    EXPECT_EQ(numberAfter(summary, 15, "Pulsaciones correctas por minuto:"), correctSum / kPhrases);
    EXPECT_EQ(numberAfter(summary, 16, "Efectividad:"), effectivenessSum / kPhrases);
    EXPECT_EQ(numberAfter(summary, 17, "Puntuacion:"), score);

    const platform::headless::Shot& table = shotNamed(run, "table.png");
    EXPECT_EQ(textAt(table, 1, 11, 19), "MAESTROS DEL TECLEO");
    const std::string before = c.stored.value_or("");
    if (c.enters) {
        EXPECT_EQ(std::stol(textAt(table, 8, 15, 5)), score);
        EXPECT_EQ(textAt(table, 8, 23, 4), "ANA ");
        // The new entry on top and the old first four below it; the old fifth is gone.
        std::string expected = std::to_string(score) + ",\"ANA\"\r\n";
        std::size_t end = 0;
        for (int line = 1; line <= 4; ++line) {
            end = before.find("\r\n", end) + 2;
        }
        if (c.stored) {
            expected += before.substr(0, end);
        } else {
            expected += std::string("0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n");
        }
        EXPECT_EQ(folder.read(kFileName), expected);
    } else {
        EXPECT_EQ(folder.read(kFileName), before);
    }

    const platform::headless::Shot& question = shotNamed(run, "question.png");
    EXPECT_EQ(textAt(question, 13, 12, 19),
              "\xA8"
              "CONTINUAMOS (S/N)?");
    EXPECT_EQ(folder.files().size(), 1u) << "nothing but res.dat is left in the folder";
}

INSTANTIATE_TEST_SUITE_P(
    WholeChallenge, ChallengeTest,
    testing::Values(
        ChallengeCase{"without_a_mistake", 0, test_support::shippedFile(kFileName), true},
        ChallengeCase{"with_one_wrong_key", 5, test_support::shippedFile(kFileName), true},
        // The score of a whole challenge must not be lost for want of a file.
        ChallengeCase{"without_a_file", 0, std::nullopt, true},
        ChallengeCase{"below_the_fifth", 0,
                      "99999,\"A\"\r\n99999,\"B\"\r\n99999,\"C\"\r\n99999,\"D\"\r\n99999,\"E\"\r\n",
                      false}),
    [](const testing::TestParamInfo<ChallengeCase>& info) { return std::string(info.param.what); });

using ChallengeBinaryTest = test_support::ReplayTest;

// The real binary plays the same challenge to the same file, and ends with status 0. It keeps the
// phrase history beside the table, which the game alone does not.
TEST_F(ChallengeBinaryTest, EndsWithStatusZeroAndTheSameFileAsInProcess) {
    const std::string script = challenge_script::challengeScript({.shots = false});
    folder.write(kFileName, test_support::shippedFile(kFileName));
    const test_support::BinaryRun binary = runBinary(script);
    EXPECT_EQ(binary.exitStatus, 0) << binary.standardError;

    const test_support::TempFolder inProcess;
    inProcess.write(kFileName, test_support::shippedFile(kFileName));
    test_support::runScript(script, inProcess.path(), false);
    EXPECT_EQ(inProcess.files().size(), 1U);
    EXPECT_EQ(binary.files.at(kFileName), inProcess.read(kFileName));
    EXPECT_EQ(binary.files.size(), 2U);
    EXPECT_TRUE(binary.files.contains("progreso.csv"));
    EXPECT_NE(binary.files.at(kFileName), test_support::shippedFile(kFileName));
}

}  // namespace
