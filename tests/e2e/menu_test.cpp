// The main menu and the difficulty menu of "NEFA COMBATE" as the player works them: where the
// arrow stands after the cursor keys, its colour, the ends of each menu and what a choice
// leads to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/exercise_machine.h"
#include "support/shot_text.h"

namespace exercise_test {

using test_support::inkColours;
using test_support::textAt;
namespace {

constexpr std::string_view kToMainMenu = "wait 0.5\nkey space\nwait 0.5\n";
constexpr std::string_view kToDifficultyMenu =
    "wait 0.5\nkey space\nwait 0.5\nkey down\nkey down\nkey down\nkey enter\nwait 0.2\n";

std::string keyLines(const std::vector<std::string>& keys) {
    std::string lines;
    for (const std::string& key : keys) {
        lines += "key " + key + "\n";
    }
    return lines;
}

platform::headless::Shot menuAfter(std::string_view toMenu, const std::vector<std::string>& keys) {
    HeadlessGame game(std::string(toMenu) + keyLines(keys) + "wait 0.05\nshot menu.png\n");
    game.run(1);
    return game.shots().empty() ? platform::headless::Shot{} : game.shot(0);
}

// The arrow for the line at y, its shaft starting at x = left: every pixel left of the labels
// is black but the arrow's, which are all of its colour, and its shaft, head and tip are drawn.
void expectOnlyMarker(const platform::headless::Shot& shot, int left, int y, int colour,
                      int labelsX) {
    ASSERT_EQ(shot.mode, platform::ScreenMode::Mode13);
    for (int py = 0; py < shot.height; ++py) {
        for (int px = 0; px < labelsX; ++px) {
            const bool inMarker = px >= left && px <= left + 14 && py >= y - 4 && py <= y + 10;
            const int pixel = shot.pixel(px, py);
            if (inMarker) {
                ASSERT_TRUE(pixel == 0 || pixel == colour) << "(" << px << ", " << py << ")";
            } else {
                ASSERT_EQ(pixel, 0) << "(" << px << ", " << py << ")";
            }
        }
    }
    for (int px : {left, left + 3, left + 7, left + 10, left + 14}) {
        EXPECT_EQ(shot.pixel(px, y + 3), colour) << "(" << px << ", " << y + 3 << ")";
    }
    EXPECT_EQ(shot.pixel(left + 7, y - 4), colour);   // the head's upper corner
    EXPECT_EQ(shot.pixel(left + 7, y + 10), colour);  // and its lower one
}

struct MarkerCase {
    const char* name;
    std::vector<std::string> keys;
    int markedY;
};

void PrintTo(const MarkerCase& test, std::ostream* out) {
    *out << test.name;
}

class MainMenuMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MainMenuMarker, BlueArrowLeftOfTheMarkedLine) {
    const MarkerCase& test = GetParam();
    const platform::headless::Shot shot = menuAfter(kToMainMenu, test.keys);
    expectOnlyMarker(shot, 90, test.markedY, 1, 120);
    const char* labels[] = {"FRASE SIMPLE", "FRASE MIX",    "EL RETO",
                            "NEFA COMBATE", "PUNTUACIONES", "SALIR"};
    for (int line = 0; line < 6; ++line) {
        const std::string label = labels[line];
        EXPECT_EQ(textAt(shot, 8 + 2 * line, 16, label.size()), label);
        EXPECT_EQ(inkColours(shot, 8 + 2 * line, 16, label.size()), std::set<int>{2});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuMarker,
    ::testing::Values(
        MarkerCase{"StartsOnFraseSimple", {}, 56}, MarkerCase{"DownOnce", {"down"}, 72},
        MarkerCase{"UpOnTheFirstLineChangesNothing", {"up"}, 56},
        MarkerCase{"DownToSalir", {"down", "down", "down", "down", "down"}, 136},
        MarkerCase{"DownOnSalirChangesNothing",
                   {"down", "down", "down", "down", "down", "down", "down"},
                   136},
        MarkerCase{"DownAndBackUp", {"down", "down", "down", "up"}, 88},
        MarkerCase{"OtherKeysAreIgnored", {"x", "s", "left", "right", "esc", "backspace"}, 56}),
    [](const auto& info) { return std::string(info.param.name); });

struct DifficultyCase {
    const char* name;
    std::vector<std::string> keys;
    int markedY;
    int colour;
};

void PrintTo(const DifficultyCase& test, std::ostream* out) {
    *out << test.name;
}

class DifficultyMenuMarker : public ::testing::TestWithParam<DifficultyCase> {};

// The arrow stands 15 pixels further left than in the main menu and takes the colour of the
// line it points at.
TEST_P(DifficultyMenuMarker, ArrowInTheColourOfItsLine) {
    const DifficultyCase& test = GetParam();
    const platform::headless::Shot shot = menuAfter(kToDifficultyMenu, test.keys);
    expectOnlyMarker(shot, 75, test.markedY, test.colour, 104);
    EXPECT_EQ(textAt(shot, 11, 14, 16), "TENGO UNA HERNIA");
    EXPECT_EQ(inkColours(shot, 11, 14, 16), std::set<int>{14});
    EXPECT_EQ(textAt(shot, 13, 14, 13), "PUEDO HACERLO");
    EXPECT_EQ(inkColours(shot, 13, 14, 13), std::set<int>{2});
    EXPECT_EQ(textAt(shot, 15, 14, 20), "SOY UNA BESTIA PARDA");
    EXPECT_EQ(inkColours(shot, 15, 14, 20), std::set<int>{4});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DifficultyMenuMarker,
    ::testing::Values(DifficultyCase{"StartsYellowOnTheFirstLine", {}, 80, 14},
                      DifficultyCase{"UpOnTheFirstLineChangesNothing", {"up"}, 80, 14},
                      DifficultyCase{"GreenOnTheSecond", {"down"}, 96, 2},
                      DifficultyCase{"RedOnTheThird", {"down", "down"}, 112, 4},
                      DifficultyCase{
                          "DownOnTheLastChangesNothing", {"down", "down", "down"}, 112, 4},
                      DifficultyCase{"GreenAgainOnTheWayUp", {"down", "down", "up"}, 96, 2},
                      DifficultyCase{"YellowAgainAtTheTop", {"down", "down", "up", "up"}, 80, 14},
                      DifficultyCase{"OtherKeysAreIgnored", {"down", "x", "left", "esc"}, 96, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Space and Enter choose the marked line at once.
struct ChoiceCase {
    const char* name;
    std::vector<std::string> keys;
    enum class Next { Exercise, DifficultyMenu, ProgramEnd } next;
};

void PrintTo(const ChoiceCase& test, std::ostream* out) {
    *out << test.name;
}

class MainMenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MainMenuChoice, LeadsOn) {
    const ChoiceCase& test = GetParam();
    HeadlessGame game(std::string(kToMainMenu) + keyLines(test.keys) + "wait 0.5\nshot next.png\n");
    const std::optional<int> status = game.run(1);
    switch (test.next) {
        case ChoiceCase::Next::Exercise:
            ASSERT_EQ(game.shots().size(), 1U);
            EXPECT_EQ(game.shot(0).mode, platform::ScreenMode::Mode12);
            EXPECT_EQ(textAt(game.shot(0), 20, 4, 15), "Pulsa una tecla");
            break;
        case ChoiceCase::Next::DifficultyMenu:
            ASSERT_EQ(game.shots().size(), 1U);
            EXPECT_EQ(textAt(game.shot(0), 11, 14, 16), "TENGO UNA HERNIA");
            break;
        case ChoiceCase::Next::ProgramEnd:
            EXPECT_EQ(status, 0);
            EXPECT_EQ(game.events().back(), "shell cls");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuChoice,
    ::testing::Values(ChoiceCase{"SpaceOnFraseSimple", {"space"}, ChoiceCase::Next::Exercise},
                      ChoiceCase{"EnterOnFraseMix", {"down", "enter"}, ChoiceCase::Next::Exercise},
                      ChoiceCase{"EnterOnNefaCombate",
                                 {"down", "down", "down", "enter"},
                                 ChoiceCase::Next::DifficultyMenu},
                      ChoiceCase{"SpaceOnSalir",
                                 {"down", "down", "down", "down", "down", "space"},
                                 ChoiceCase::Next::ProgramEnd}),
    [](const auto& info) { return std::string(info.param.name); });

// The pause before the menu swallows a key that comes when the clock reads 0.3 s after the
// title's key, and no later one, at times of day where the difference of two readings 0.3 s
// apart is a hair more than 0.3 in binary.
struct PauseEdgeCase {
    const char* name;
    const char* clock;
    const char* keyAfterTitleKey;  // the seconds between the title's key and "down"
    int markedY;
};

void PrintTo(const PauseEdgeCase& test, std::ostream* out) {
    *out << test.name;
}

class MenuPauseEdge : public ::testing::TestWithParam<PauseEdgeCase> {};

TEST_P(MenuPauseEdge, SwallowsKeysUntilMoreThanAThirdOfASecond) {
    const PauseEdgeCase& test = GetParam();
    HeadlessGame game("clock " + std::string(test.clock) + "\nkey a\nwait " +
                      test.keyAfterTitleKey + "\nkey down\nwait 0.1\nshot edge.png\n");
    game.run(1);
    ASSERT_EQ(game.shots().size(), 1U);
    expectOnlyMarker(game.shot(0), 90, test.markedY, 1, 120);
}

// The title's key comes at .10 of the clock's second, "down" one gap of 0.1 s after the wait:
// 0.30 s or 0.31 s after the title's key.
INSTANTIATE_TEST_SUITE_P(
    TimesOfDay, MenuPauseEdge,
    ::testing::Values(PauseEdgeCase{"NoonAtThePause", "12:00:00.00", "0.205", 56},
                      PauseEdgeCase{"NoonJustAfter", "12:00:00.00", "0.215", 72},
                      PauseEdgeCase{"EveningAtThePause", "18:12:15.00", "0.205", 56},
                      PauseEdgeCase{"EveningJustAfter", "18:12:15.00", "0.215", 72},
                      PauseEdgeCase{"NightAtThePause", "04:33:03.80", "0.205", 56},
                      PauseEdgeCase{"NightJustAfter", "04:33:03.80", "0.215", 72}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exercise_test
