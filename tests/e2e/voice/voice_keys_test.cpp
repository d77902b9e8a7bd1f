// F3 and F4 as the player uses them, the choice kept for the next start, and the voice's keys
// never reaching the game.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/log_events.h"
#include "support/replay_support.h"
#include "support/temp_folder.h"
#include "voiced_game.h"

namespace voice_test {
namespace {

// Each test plays a whole game from a script of key presses and waits, then checks what was said
// and what the game did. The script and the configuration folder are fixed when a VoicedGame is
// built, run() plays it to its end, and only then do the spoken texts and the other events mean
// anything. The folder's file "voz" carries the choice from one game to another, as "activada" or
// "desactivada" and a newline. The tests also put unusable things in that file's place, and the
// last one runs the replay tool as a separate program.
constexpr std::string_view kToMainMenu = "wait 0.5\nkey space\nwait 0.5\n";
// Five steps lead from the first of the six menu lines to the last, Salir. Extra presses do no
// harm, since the cursor stays on the last line, so a script may move down before adding this.
constexpr std::string_view kToSalir = "key down\nkey down\nkey down\nkey down\nkey down\n";

TEST(VoiceKeys, F3SwitchesAndF4RepeatsWithoutTheGameSeeingThem) {
    test_support::TempFolder config;
    // Off at the start: the menu is not said until F3; F4 says the menu line again; F3 again
    // ends the speech after its own word.
    const std::string keys = std::string(kToMainMenu) + "key down\nkey f3\nkey f4\nkey down\n" +
                             "key f3\nkey down\nkey f4\n" + std::string(kToSalir) + "key enter\n";
    VoicedGame game(keys, false, config.path());
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(game.spoken(),
              (std::vector<std::string>{"speak! Voz activada", "speak! Frase mix, 2 de 6",
                                        "speak! El reto, 3 de 6", "speak! Voz desactivada"}));
    EXPECT_FALSE(game.voice().on());
    EXPECT_EQ(config.read("voz"), "desactivada\n");

    // The same keys without F3 and F4 make the game do exactly the same.
    std::string plain = keys;
    // Each key's whole line goes, newline included, so that the script keeps its form. Every erase
    // shortens the text, so searching again from the start comes to an end.
    for (const std::string key : {"key f3\n", "key f4\n"}) {
        for (std::size_t at = plain.find(key); at != std::string::npos; at = plain.find(key)) {
            plain.erase(at, key.size());
        }
    }
    VoicedGame same(plain, false);
    EXPECT_EQ(same.run(), 0);
    EXPECT_EQ(game.gameEvents(), same.gameEvents());
}

TEST(VoiceKeys, F3IsRefusedWhileAPhraseRunsButF4Repeats) {
    // The first key of the phrase starts it running; F3 then changes nothing, F4 says the last
    // text again, and after the phrase F3 works.
    const std::string keys = std::string(kToMainMenu) +
                             "key enter\nwait 0.5\nkey space\nkey q\nkey f3\nkey f4\nwait 100\n" +
                             "key space\nwait 0.5\nkey f3\n" + std::string(kToSalir) +
                             "key enter\n";
    VoicedGame game(keys, true);
    EXPECT_EQ(game.run(), 0);
    // The list is kept in a variable because spoken() builds a new vector at each call, and
    // iterators from two calls could not be compared.
    const std::vector<std::string> spoken = game.spoken();
    ASSERT_GE(spoken.size(), 4U);
    // This finds the prompt shown before the phrase, and the checks below count from it: +1 is the
    // phrase, +2 the character for the wrong key, +3 its repetition by F4.
    const auto wrongKey = std::find(spoken.begin(), spoken.end(),
                                    "speak! Pulsa una tecla cuando "
                                    "est\xC3\xA9s preparado...");
    ASSERT_NE(wrongKey, spoken.end());
    // The phrase, the wrong key's character, and that character again.
    ASSERT_GE(spoken.end() - wrongKey, 4);
    // Had the refused F3 said anything, its text would stand at +3 in place of the repeated
    // character.
    EXPECT_EQ(*(wrongKey + 3), *(wrongKey + 2));
    // Had the first F3 worked, the second would have switched the voice on again, and the last
    // text would be a menu line.
    EXPECT_EQ(spoken.back(), "speak! Voz desactivada");
    EXPECT_EQ(std::count(spoken.begin(), spoken.end(), "speak! Voz desactivada"), 1);
}

TEST(VoiceKeys, TheChoiceIsKeptForTheNextStart) {
    test_support::TempFolder config;
    const std::string keys =
        std::string(kToMainMenu) + "key f3\n" + std::string(kToSalir) + "key enter\n";
    VoicedGame first(keys, false, config.path());
    EXPECT_EQ(first.run(), 0);
    EXPECT_EQ(config.read("voz"), "activada\n");

    // The game is told to start off, so its speech can come only from the choice kept in the
    // folder: the file wins over the starting value.
    VoicedGame next(std::string(kToMainMenu) + std::string(kToSalir) + "key enter\n", false,
                    config.path());
    EXPECT_EQ(next.run(), 0);
    ASSERT_FALSE(next.spoken().empty());
    EXPECT_EQ(next.spoken().back(), "speak! Salir, 6 de 6");
}

// One unusable thing to put where the choice file belongs. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct BadChoiceCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

// GoogleTest finds this by its name and argument type, and without it would print the case as raw
// bytes.
void PrintTo(const BadChoiceCase& test, std::ostream* out) {
    *out << test.name;
}

class VoiceBadChoice : public testing::TestWithParam<BadChoiceCase> {};

TEST_P(VoiceBadChoice, StartsOffAndThePlayGoesOn) {
    test_support::TempFolder config;
    GetParam().make(config.path() / "voz");
    VoicedGame game(std::string(kToMainMenu) + std::string(kToSalir) + "key enter\n", false,
                    config.path());
    EXPECT_EQ(game.run(), 0);
    // No F3 is pressed here, so any speech would mean that the bad file had been taken for
    // "activada".
    EXPECT_TRUE(game.spoken().empty());
    EXPECT_FALSE(game.voice().on());
}

INSTANTIATE_TEST_SUITE_P(Voice, VoiceBadChoice,
                         testing::Values(BadChoiceCase{"Junk",
                                                       [](const std::filesystem::path& file) {
                                                           // The right word is there, but after other bytes, so
                                                           // merely searching the file for it would wrongly
                                                           // switch the voice on.
                                                           std::ofstream(file, std::ios::binary)
                                                               << "\x01\xFFjunk activada";
                                                       }},
                                         BadChoiceCase{"AFolder",
                                                       [](const std::filesystem::path& file) {
                                                           std::filesystem::create_directory(file);
                                                           std::ofstream(file / "activada")
                                                               << "activada\n";
                                                       }},
                                         BadChoiceCase{"TooLong",
                                                       [](const std::filesystem::path& file) {
                                                           // The first line is right, but 1048576 newlines
                                                           // follow it, so comparing only the beginning, or
                                                           // trimming the end, would accept the file.
                                                           std::ofstream(file, std::ios::binary)
                                                               << "activada\n"
                                                               << std::string(1 << 20, '\n');
                                                       }},
                                         BadChoiceCase{"ALinkToAnEndlessDevice",
                                                       [](const std::filesystem::path& file) {
                                                           // Reading this to its end would never finish, so the
                                                           // test passes only if the reading is bounded.
                                                           std::filesystem::create_symlink(
                                                               "/dev/zero", file);
                                                       }},
                                         BadChoiceCase{"Unreadable",
                                                       [](const std::filesystem::path& file) {
                                                           // The content is valid, so only the missing
                                                           // permission can keep the voice off.
                                                           std::ofstream(file) << "activada\n";
                                                           // Its own owner may read it still when
                                                           // that is the superuser.
                                                           std::filesystem::permissions(
                                                               file, std::filesystem::perms::none);
                                                           if (geteuid() == 0) {
                                                               // The superuser passes over permission bits, so a
                                                               // link to a file that does not exist makes the
                                                               // opening fail instead. The file must go first,
                                                               // because a link cannot be created over an existing
                                                               // name.
                                                               std::filesystem::remove(file);
                                                               std::filesystem::create_symlink(
                                                                   file.parent_path() / "missing",
                                                                   file);
                                                           }
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceKeys, AChoiceThatCannotBeKeptLosesOnlyTheChoice) {
    test_support::TempFolder config;
    // The configuration folder's place is taken by a file.
    config.write("taken", "");
    const std::string keys =
        std::string(kToMainMenu) + "key f3\n" + std::string(kToSalir) + "key enter\n";
    // A regular file stands where a folder is expected, so no "voz" can be created beneath it.
    VoicedGame game(keys, false, config.path() / "taken");
    testing::internal::CaptureStderr();
    EXPECT_EQ(game.run(), 0);
    const std::string error = testing::internal::GetCapturedStderr();
    // One F3 gives one failed attempt to keep the choice, told in a single line, while the game
    // still ends with status 0.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_EQ(game.spoken().back(), "speak! Salir, 6 de 6");
}

// The replay tool with --voice: the log holds what the voice says, beside what the game did,
// which is the same as without it.
TEST(VoiceKeys, TheReplayToolLogsTheVoiceWhenAskedTo) {
    // The script and the voiced log have a folder of their own, apart from the one handed to both
    // runs.
    test_support::TempFolder tool;
    const std::string script =
        std::string(kToMainMenu) + "key down\n" + std::string(kToSalir) + "key enter\n";
    tool.write("script.txt", script);
    test_support::TempFolder folder;
    const test_support::BinaryRun voiced = test_support::runReplayBinaryWithArguments(
        {(tool.path() / "script.txt").string(), "--voice", "--log",
         (tool.path() / "voiced.log").string()},
        folder.path());
    EXPECT_EQ(voiced.exitStatus, 0) << voiced.standardError;
    const test_support::BinaryRun plain = test_support::runReplayBinary(script, folder.path());
    EXPECT_EQ(plain.exitStatus, 0) << plain.standardError;

    std::vector<std::string> spoken;
    std::vector<std::string> game;
    // The prefix test takes in "speak" and "speak!" alike, and both lists keep the log's order.
    for (const std::string& event : test_support::logEvents(tool.read("voiced.log"))) {
        (event.rfind("speak", 0) == 0 ? spoken : game).push_back(event);
    }
    EXPECT_EQ(game, test_support::logEvents(plain.log));
    // The title's two lines, then each line of the menu from the first to SALIR.
    ASSERT_EQ(spoken.size(), 8U);
    // Two title lines come first, so index 2 is the menu's first line and index 7 its last. The
    // script presses Down six times, but only five can move the cursor, and the sixth adds no
    // speech.
    EXPECT_EQ(spoken[2], "speak! Frase simple, 1 de 6");
    EXPECT_EQ(spoken[3], "speak! Frase mix, 2 de 6");
    EXPECT_EQ(spoken.back(), "speak! Salir, 6 de 6");
}

}  // namespace
}  // namespace voice_test
