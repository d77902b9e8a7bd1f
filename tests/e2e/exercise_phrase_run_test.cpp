// Whole phrases typed through the game on the headless machine: when the timing starts, the
// 99-second limit, the rival of "NEFA COMBATE" and its tie-break, midnight, the statistics
// screen and the continue prompt. Each test first learns which phrase the game chooses after
// its keys, then types it in a second run with the same keys before it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/game_state.h"
#include "platform/number_format.h"
#include "support/exercise_machine.h"
#include "support/shot_text.h"

namespace exercise_test {

using test_support::inkColours;
using test_support::textAt;
namespace {

constexpr std::int64_t kMicroseconds = 1'000'000;
constexpr std::int64_t kHundredth = 10'000;
constexpr std::int64_t kPoll = platform::headless::kPollMicroseconds;

// The title's key, then the main menu's keys.
std::string toMenuChoice(std::string_view clock, std::string_view menuKeys) {
    return "clock " + std::string(clock) + "\nwait 0.5\nkey space\nwait 0.5\n" +
           std::string(menuKeys);
}

// The keys to the first key of a phrase: the menu's, then the ready prompt's. The first key
// typed after them comes one gap of 0.1 s after the end of these keys.
std::string toPhrase(std::string_view clock, std::string_view menuKeys) {
    return toMenuChoice(clock, menuKeys) + "wait 0.5\nkey space\nwait 0.1\n";
}

constexpr std::string_view kSimple = "key enter\n";
constexpr std::string_view kMix = "key down\nkey enter\n";
// "NEFA COMBATE", then two keys in the difficulty menu and Enter. Every choice takes the same
// number of keys, so the game chooses the same phrase for every rival.
std::string combat(std::string_view difficultyKeys) {
    return "key down\nkey down\nkey down\nkey enter\nwait 0.5\n" + std::string(difficultyKeys) +
           "key enter\n";
}
constexpr std::string_view kSlowRival = "key up\nkey up\n";      // 1 character a second
constexpr std::string_view kMiddleRival = "key up\nkey down\n";  // 3
constexpr std::string_view kFastRival = "key down\nkey down\n";  // 6

std::string seconds(std::int64_t microseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%06lld",
                  static_cast<long long>(microseconds / 1'000'000),
                  static_cast<long long>(microseconds % 1'000'000));
    return text;
}

std::int64_t endOf(std::string_view script) {
    return platform::headless::parseScript(script).lastEventMicroseconds;
}

// Types the text one gap apart, the first key one gap after the script's end so far.
std::string typing(std::string_view cp437, std::int64_t gap) {
    return "gap " + seconds(gap) + "\ntext " + scriptText(cp437) + "\n";
}

// The figures and layout that the statistics screen shows for a time, in hundredths of a
// second as the clock counts it, and the counts of keys.
void expectStatistics(const platform::headless::Shot& shot, std::int64_t hundredths,
                      std::int64_t keystrokes, std::int64_t right) {
    const double time = static_cast<double>(hundredths) / 100;
    const std::string secondsText = platform::numberToText(static_cast<double>(hundredths / 100));
    const int timeColumn = secondsText.size() == 2 ? 39 : 40;
    EXPECT_EQ(textAt(shot, 13, 23, 16), "Tiempo empleado:");
    EXPECT_EQ(textAt(shot, 13, timeColumn, 4), platform::formatPicture("##.#", time));
    EXPECT_EQ(textAt(shot, 13, static_cast<int>(secondsText.size()) + 42, 8), "segundos");
    const auto number = [](std::int64_t value) {
        return platform::numberToText(static_cast<double>(value)) + " ";
    };
    const std::string perMinute = number(6000 * keystrokes / hundredths);
    const std::string rightPerMinute = number(6000 * right / hundredths);
    const std::string effectiveness = number(100 * right / keystrokes);
    EXPECT_EQ(textAt(shot, 14, 23, 23 + perMinute.size()), "Pulsaciones por minuto:" + perMinute);
    EXPECT_EQ(textAt(shot, 15, 23, 33 + rightPerMinute.size()),
              "Pulsaciones correctas por minuto:" + rightPerMinute);
    EXPECT_EQ(textAt(shot, 16, 23, 13 + effectiveness.size()),
              "Efectividad:" + effectiveness + "%");
}

const std::string kReady = "Pulsa una tecla cuando est\x82s preparado...";
const std::string kToStatistics = "Pega un teclazo para ver las estad\xA1sticas...";
const std::string kTooSlow =
    "Me parece que lo tuyo no es la mecanograf\xA1"
    "a...";
const std::string kPlayerWon =
    "\xAD"
    "ME HAS GANADO, PERO VOLVERE!";
const std::string kRivalWon =
    "\xAD"
    "HAS PERDIDO, SI ES QUE NO VALES PARA NADA...!";

// The message strip shows this text at row 20 from column 4 in one colour, and nothing more.
// A message blanked by the strip's box leaves its codes in the cells under it, so what follows
// the text is checked by its pixels.
void expectMessage(const platform::headless::Shot& shot, const std::string& text, int colour) {
    const std::size_t length = text.size();
    EXPECT_EQ(textAt(shot, 20, 4, length), text);
    EXPECT_EQ(inkColours(shot, 20, 4, length), std::set<int>{colour});
    EXPECT_EQ(inkColours(shot, 20, 4 + static_cast<int>(length), 77 - length), std::set<int>{});
}

// The time limit, tested across midnight: the clock passes 86400 there instead of starting
// again at 0, so the phrase keeps its timing. The last key comes 99 s or 99.01 s after the
// first; the limit is tested in the pass after it, before the completion.
struct LimitCase {
    const char* name;
    std::int64_t lastKeyAfterFirst;
    bool completes;
};

void PrintTo(const LimitCase& test, std::ostream* out) {
    *out << test.name;
}

class ExercisePhraseLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ExercisePhraseLimit, NinetyNineSeconds) {
    const LimitCase& test = GetParam();
    const std::string keys = toPhrase("23:59:55.00", kSimple);
    const std::string phrase = learnPhrase(keys);
    ASSERT_GE(phrase.size(), 5U);
    const std::int64_t gap = 100'000;
    // The first key, then the others with the last one on time.
    const std::int64_t wait =
        test.lastKeyAfterFirst - gap * static_cast<std::int64_t>(phrase.size() - 1);
    HeadlessGame game(keys + typing(phrase.substr(0, 1), gap) + "wait " + seconds(wait) + "\n" +
                      typing(phrase.substr(1), gap) +
                      "wait 0.5\nshot end.png\nkey space\nwait 0.5\nshot next.png\n");
    game.run(2);
    ASSERT_EQ(game.shots().size(), 2U);
    const platform::headless::Shot& end = game.shot(0);
    const platform::headless::Shot& next = game.shot(1);
    if (test.completes) {
        expectMessage(end, kToStatistics, 4);
        const auto length = static_cast<std::int64_t>(phrase.size());
        expectStatistics(next, 9900, length, length);
    } else {
        expectMessage(end, kTooSlow, 14);
        // Back at a freshly drawn main menu.
        EXPECT_EQ(next.mode, platform::ScreenMode::Mode13);
        EXPECT_EQ(textAt(next, 8, 16, 12), "FRASE SIMPLE");
    }
}

INSTANTIATE_TEST_SUITE_P(AcrossMidnight, ExercisePhraseLimit,
                         ::testing::Values(LimitCase{"Exactly99", 99 * kMicroseconds, true},
                                           LimitCase{"JustAbove99", 99 * kMicroseconds + kHundredth,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit at times of day where the phrase's 99 s straddle 2^14, 2^15 or 2^16 seconds after
// midnight, and the difference of the two readings is a hair more than 99 in binary. The first
// counted key comes 2.1 s into the script; 99.005 s after it the phrase is still running, with
// nothing in the message strip, and a hundredth later the limit has fired.
class ExercisePhraseLimitTimeOfDay : public ::testing::TestWithParam<const char*> {};

TEST_P(ExercisePhraseLimitTimeOfDay, NothingAtExactly99Seconds) {
    const std::string keys = toPhrase(GetParam(), kSimple) + "wait 0.1\n";
    const std::string phrase = learnPhrase(keys);
    ASSERT_GE(phrase.size(), 5U);
    ASSERT_EQ(endOf(keys + "key x\n"), 2'100'000);
    HeadlessGame game(keys + "key x\nwait 99.005\nshot at99.png\nwait 0.01\nshot after.png\n");
    game.run(2);
    ASSERT_EQ(game.shots().size(), 2U);
    const platform::headless::Shot& at99 = game.shot(0);
    EXPECT_EQ(at99.mode, platform::ScreenMode::Mode12);
    EXPECT_EQ(phraseOnScreen(at99), phrase);
    EXPECT_EQ(inkColours(at99, 20, 1, 80), std::set<int>{});
    expectMessage(game.shot(1), kTooSlow, 14);
}

INSTANTIATE_TEST_SUITE_P(Straddling, ExercisePhraseLimitTimeOfDay,
                         ::testing::Values("18:10:34.92", "04:31:23.12"), [](const auto& info) {
                             std::string name = info.param;
                             std::erase_if(name, [](char c) { return c == ':' || c == '.'; });
                             return "At" + name;
                         });

// The limit in the other modes that time a phrase: in "EL RETO" it abandons the whole challenge,
// and in "NEFA COMBATE" it counts while the player is left behind by a rival that has already
// typed the whole phrase. One wrong key starts the clock; 99.005 s after it the phrase still
// runs with nothing in the message strip, a hundredth later the limit has fired, and a key
// leads to a freshly drawn main menu.
struct ModeLimitCase {
    const char* name;
    std::string menuKeys;
    bool rival;
};

void PrintTo(const ModeLimitCase& test, std::ostream* out) {
    *out << test.name;
}

class ExercisePhraseLimitInMode : public ::testing::TestWithParam<ModeLimitCase> {};

TEST_P(ExercisePhraseLimitInMode, AbandonsThePhraseAfterNinetyNineSeconds) {
    const ModeLimitCase& test = GetParam();
    const std::string keys = toPhrase("12:00:00.00", test.menuKeys) + "wait 0.1\n";
    const std::string phrase = learnPhrase(keys);
    ASSERT_GE(phrase.size(), 5U);
    ASSERT_NE(phrase[0], 'x');
    HeadlessGame game(keys +
                      "key x\nwait 99.005\nshot at99.png\nwait 0.01\nshot after.png\n"
                      "key space\nwait 0.5\nshot menu.png\n");
    game.run(3);
    ASSERT_EQ(game.shots().size(), 3U);
    const platform::headless::Shot& at99 = game.shot(0);
    EXPECT_EQ(at99.mode, platform::ScreenMode::Mode12);
    EXPECT_EQ(phraseOnScreen(at99), phrase);
    EXPECT_EQ(inkColours(at99, 20, 1, 80), std::set<int>{});
    if (test.rival) {
        EXPECT_EQ(textAt(at99, 3, 1, phrase.size()), phrase) << "the rival has not finished";
    }
    expectMessage(game.shot(1), kTooSlow, 14);
    const platform::headless::Shot& menu = game.shot(2);
    EXPECT_EQ(menu.mode, platform::ScreenMode::Mode13);
    EXPECT_EQ(textAt(menu, 8, 16, 12), "FRASE SIMPLE");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ExercisePhraseLimitInMode,
    ::testing::Values(
        ModeLimitCase{"ElReto",
                      "key down\nkey down\nkey enter\nwait 0.5\ntext ana\nkey enter\nkey s\n",
                      false},
        ModeLimitCase{"NefaCombateAfterTheRivalWon", combat(kFastRival), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock starts in the pass after the first key that the key map knows: a key it does not
// know changes nothing, a wrong letter counts and starts the clock.
struct FirstKeyCase {
    const char* name;
    const char* firstKey;  // a script key line, 3 s before the phrase
    bool counted;
};

void PrintTo(const FirstKeyCase& test, std::ostream* out) {
    *out << test.name;
}

class ExerciseTimingStart : public ::testing::TestWithParam<FirstKeyCase> {};

TEST_P(ExerciseTimingStart, FromTheFirstCountedKey) {
    const FirstKeyCase& test = GetParam();
    const std::string keys = toPhrase("12:00:00.00", kSimple);
    const std::string phrase = learnPhrase(keys);
    ASSERT_FALSE(phrase.empty());
    HeadlessGame game(keys + test.firstKey + "\nwait 2.9\n" + typing(phrase, 100'000) +
                      "wait 0.5\nkey space\nwait 0.5\nshot statistics.png\n");
    game.run(1);
    ASSERT_EQ(game.shots().size(), 1U);
    const auto length = static_cast<std::int64_t>(phrase.size());
    const std::int64_t typed = 10 * (length - 1);
    if (test.counted) {
        expectStatistics(game.shot(0), 300 + typed, length + 1, length);
    } else {
        expectStatistics(game.shot(0), typed, length, length);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ExerciseTimingStart,
                         ::testing::Values(FirstKeyCase{"KeyWithoutAnEntry", "key 5", false},
                                           FirstKeyCase{"Enter", "key enter", false},
                                           FirstKeyCase{"WrongLetter", "key x", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A race against the rival, who types the phrase on row 3 at 1, 3 or 6 characters a second.
// Either way the loop ends when both have finished, and the statistics measure the player's
// own time.
struct RaceCase {
    const char* name;
    const char* clock;
    std::string_view difficultyKeys;
    int charactersPerSecond;
    std::int64_t gap;  // between the player's keys
    bool playerWins;
};

void PrintTo(const RaceCase& test, std::ostream* out) {
    *out << test.name;
}

class ExerciseRace : public ::testing::TestWithParam<RaceCase> {};

TEST_P(ExerciseRace, WinOrLoss) {
    const RaceCase& test = GetParam();
    const std::string keys = toPhrase(test.clock, combat(test.difficultyKeys));
    const std::string phrase = learnPhrase(keys);
    ASSERT_FALSE(phrase.empty());
    const auto length = static_cast<std::int64_t>(phrase.size());
    const std::int64_t playerTime = test.gap * (length - 1);
    const std::int64_t rivalTime = (length - 1) * kMicroseconds / test.charactersPerSecond;
    std::string script = keys + typing(phrase, test.gap);
    if (test.playerWins) {
        // While the rival goes on, the keys typed after the end are swallowed.
        script += "text zz\n";
    }
    script += "wait " + seconds(std::max(rivalTime - playerTime, std::int64_t{0}) + 500'000) +
              "\nshot outcome.png\n"
              "key space\nwait 0.2\nkey space\nwait 0.2\nshot statistics.png\nkey n\n";
    HeadlessGame game(script);
    const std::optional<int> status = game.run();
    EXPECT_EQ(status, 0);
    ASSERT_EQ(game.shots().size(), 2U);
    const platform::headless::Shot& outcome = game.shot(0);
    expectMessage(outcome, test.playerWins ? kPlayerWon : kRivalWon, 8);
    EXPECT_EQ(textAt(outcome, 3, 1, phrase.size()), phrase);
    EXPECT_EQ(inkColours(outcome, 3, 1, phrase.size()), std::set<int>{4});
    expectStatistics(game.shot(1), playerTime / kHundredth, length, length);
    const std::vector<std::string> events = game.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "play mba64"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rivals, ExerciseRace,
    ::testing::Values(RaceCase{"SlowRivalBeaten", "12:00:00.00", kSlowRival, 1, 100'000, true},
                      RaceCase{"MiddleRivalWins", "12:00:00.00", kMiddleRival, 3, 400'000, false},
                      RaceCase{"FastRivalWins", "12:00:00.00", kFastRival, 6, 300'000, false},
                      RaceCase{"RivalFinishesAfterMidnight", "23:59:55.00", kSlowRival, 1, 100'000,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

// The rival's 4th character at 3 a second is due after more than 1 s: at exactly 1 s it has
// typed 3, a hundredth later 4, also where the timing starts just before 2^15 or 2^16 seconds
// after midnight and the difference of the two readings is a hair more than 1 in binary.
class ExerciseRivalPace : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(ExerciseRivalPace, NothingDueAtExactlyItsTime) {
    const std::string menuKeys = combat(kMiddleRival);
    // The first counted key comes this long after the start of the script.
    const std::int64_t firstKey = endOf(toPhrase("12:00:00.00", menuKeys) + "key x\n");
    const std::int64_t startHundredths = GetParam() - firstKey / kHundredth;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld.%02lld",
                  static_cast<long long>(startHundredths / 360000),
                  static_cast<long long>(startHundredths / 6000 % 60),
                  static_cast<long long>(startHundredths / 100 % 60),
                  static_cast<long long>(startHundredths % 100));
    const std::string keys = toPhrase(clock, menuKeys);
    const std::string phrase = learnPhrase(keys);
    ASSERT_GE(phrase.size(), 5U);
    HeadlessGame game(keys + "key x\nwait 1.005\nshot at1.png\nwait 0.01\nshot after.png\n");
    game.run(2);
    ASSERT_EQ(game.shots().size(), 2U);
    EXPECT_EQ(textAt(game.shot(0), 3, 1, 5), phrase.substr(0, 3) + "  ");
    EXPECT_EQ(textAt(game.shot(1), 3, 1, 5), phrase.substr(0, 4) + " ");
}

// Readings in hundredths after midnight when timing starts.
INSTANTIATE_TEST_SUITE_P(Straddling, ExerciseRivalPace, ::testing::Values(3276701, 6553502),
                         [](const auto& info) { return "At" + std::to_string(info.param); });

// The player's finish is seen in the pass after the last right key, and in every pass the
// rival steps first: a last key one pass before the rival's last character loses, two passes
// before wins.
struct TieCase {
    const char* name;
    std::int64_t passesBeforeRivalEnds;
    bool playerWins;
};

void PrintTo(const TieCase& test, std::ostream* out) {
    *out << test.name;
}

class ExerciseRaceTieBreak : public ::testing::TestWithParam<TieCase> {};

TEST_P(ExerciseRaceTieBreak, RivalStepsFirst) {
    const TieCase& test = GetParam();
    const std::string keys = toPhrase("12:00:00.00", combat(kFastRival));
    const std::string phrase = learnPhrase(keys);
    ASSERT_FALSE(phrase.empty());
    const auto length = static_cast<std::int64_t>(phrase.size());
    const std::int64_t gap = 50'000;
    const std::int64_t firstKey = endOf(keys) + gap;
    // The timing starts in the pass after the first key, at the clock's reading then, a whole
    // hundredth. The rival types its last character in the first pass whose reading is more
    // than (length - 1) / 6 s later.
    ASSERT_EQ(firstKey % kHundredth, 0);
    const std::int64_t rivalHundredths = 100 * (length - 1) / 6 + 1;
    const std::int64_t rivalEnd = firstKey + rivalHundredths * kHundredth;
    const std::int64_t lastKey = rivalEnd - test.passesBeforeRivalEnds * kPoll;
    const std::int64_t beforeLast = firstKey + gap * (length - 2);
    HeadlessGame game(keys + typing(phrase.substr(0, phrase.size() - 1), gap) + "gap " +
                      seconds(lastKey - beforeLast) + "\ntext " +
                      scriptText(phrase.substr(phrase.size() - 1)) +
                      "\nwait 0.5\nshot outcome.png\n");
    game.run(1);
    ASSERT_EQ(game.shots().size(), 1U);
    expectMessage(game.shot(0), test.playerWins ? kPlayerWon : kRivalWon, 8);
}

INSTANTIATE_TEST_SUITE_P(Passes, ExerciseRaceTieBreak,
                         ::testing::Values(TieCase{"LastKeyOnePassBefore", 1, false},
                                           TieCase{"LastKeyTwoPassesBefore", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole cycle of a phrase: the statistics screen, then the continue prompt and where each
// answer leads.
enum class After { Menu, NextPhrase, ProgramEnd };

struct CycleCase {
    const char* name;
    std::string_view menuKeys;
    const char* answer;
    After after;
};

void PrintTo(const CycleCase& test, std::ostream* out) {
    *out << test.name;
}

class ExerciseCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(ExerciseCycle, StatisticsThenPrompt) {
    const CycleCase& test = GetParam();
    const std::string keys = toPhrase("12:00:00.00", test.menuKeys);
    const std::string phrase = learnPhrase(keys);
    ASSERT_FALSE(phrase.empty());
    HeadlessGame game(keys + typing(phrase, 100'000) +
                      "wait 0.5\nkey space\nwait 0.5\nshot statistics.png\n"
                      "key " +
                      test.answer + "\nwait 1\nshot after.png\n");
    const std::optional<int> status = game.run(2);

    ASSERT_GE(game.shots().size(), 1U);
    const platform::headless::Shot& statistics = game.shot(0);
    const auto length = static_cast<std::int64_t>(phrase.size());
    expectStatistics(statistics, 10 * (length - 1), length, length);
    EXPECT_EQ(inkColours(statistics, 13, 23, 30), std::set<int>{14});
    EXPECT_EQ(inkColours(statistics, 14, 23, 30), std::set<int>{2});
    EXPECT_EQ(inkColours(statistics, 15, 23, 38), std::set<int>{4});
    EXPECT_EQ(inkColours(statistics, 16, 23, 17), std::set<int>{15});
    EXPECT_EQ(outlineColours(statistics, 160, 170, 485, 280), std::set<int>{4});
    EXPECT_EQ(textAt(statistics, 25, 23, 19),
              "\xA8"
              "Continuamos (s/n)?");
    EXPECT_EQ(inkColours(statistics, 25, 23, 19), std::set<int>{4});

    switch (test.after) {
        case After::ProgramEnd: {
            EXPECT_EQ(status, 0);
            const std::vector<std::string> events = game.events();
            ASSERT_GE(events.size(), 2U);
            EXPECT_EQ(events[events.size() - 2], "shell cd\\");
            EXPECT_EQ(events.back(), "shell cls");
            break;
        }
        case After::Menu:
            ASSERT_EQ(game.shots().size(), 2U);
            EXPECT_EQ(game.shot(1).mode, platform::ScreenMode::Mode13);
            EXPECT_EQ(textAt(game.shot(1), 8, 16, 12), "FRASE SIMPLE");
            break;
        case After::NextPhrase:
            ASSERT_EQ(game.shots().size(), 2U);
            EXPECT_EQ(game.shot(1).mode, platform::ScreenMode::Mode12);
            expectMessage(game.shot(1), kReady, 4);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ExerciseCycle,
                         ::testing::Values(CycleCase{"SimpleYes", kSimple, "s", After::Menu},
                                           CycleCase{"SimpleNo", kSimple, "N", After::ProgramEnd},
                                           CycleCase{"MixYes", kMix, "S", After::NextPhrase},
                                           CycleCase{"MixNo", kMix, "n", After::Menu}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exercise_test
