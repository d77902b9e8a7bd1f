// The yellow outline of the key typed last, as the player sees it on the drawn keyboard while
// typing in "FRASE SIMPLE". Right and wrong keys light alike, so the keys need not match the
// phrase.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/exercise_machine.h"

namespace exercise_test {
namespace {

constexpr int kYellow = 14;
constexpr int kDarkGrey = 8;

constexpr std::string_view kToExercise =
    "wait 0.5\nkey space\n"  // the title
    "wait 0.5\nkey enter\n"  // "FRASE SIMPLE"
    "wait 0.5\nkey space\n"  // ready
    "wait 0.1\n";

struct Outline {
    int left;
    int top;
    int right;
    int bottom;
    int pixels() const { return 2 * (right - left) + 2 * (bottom - top); }
};

// A key square from its lower-left corner.
constexpr Outline square(int x, int y) {
    return {x, y - 32, x + 32, y};
}
constexpr Outline kSpaceBar = {170, 231, 460, 263};
constexpr Outline kQ = square(122, 167);
constexpr Outline kW = square(154, 167);
constexpr Outline kE = square(186, 167);
constexpr Outline kA = square(133, 199);

struct LightingCase {
    const char* name;
    std::vector<std::string> keys;  // script key names
    std::optional<Outline> lit;     // the one yellow outline, if any
    std::optional<Outline> unlit;   // an outline lit before, now dark grey again
};

const LightingCase kCases[] = {
    {"SmallLetter", {"q"}, kQ, {}},
    {"CapitalLightsTheSameSquare", {"Q"}, kQ, {}},
    {"AccentedVowelLightsItsPlainVowel", {"\xC3\xA9"}, kE, {}},  // é
    {"SameKeyTwiceStaysLit", {"q", "q"}, kQ, {}},
    {"AccentedVowelAfterItsPlainVowel", {"e", "\xC3\xA9"}, kE, {}},
    {"NextSquare", {"q", "w"}, kW, kQ},
    {"SpaceBarAsFirstKey", {"space"}, kSpaceBar, {}},
    {"SpaceBarAfterASquare", {"a", "space"}, kSpaceBar, kA},
    {"SpaceBarTwice", {"space", "space"}, kSpaceBar, {}},
    {"SquareAfterTheSpaceBar", {"a", "space", "q"}, kQ, kSpaceBar},
    {"KeysWithoutAnEntryLightNothing",
     {"5", "-", "?", "\xC2\xBF", "\xC3\x89", "enter", "backspace", "esc", "up"},
     {},
     {}},
    {"KeysWithoutAnEntryLeaveTheLitSquare", {"q", "5", "\xC3\x89", "enter", "down"}, kQ, {}},
};

// Names the case in failure messages.
void PrintTo(const LightingCase& test, std::ostream* out) {
    *out << test.name;
}

class ExerciseKeyLighting : public ::testing::TestWithParam<LightingCase> {};

TEST_P(ExerciseKeyLighting, OneOutlineIsYellow) {
    const LightingCase& test = GetParam();
    std::string script(kToExercise);
    for (const std::string& key : test.keys) {
        script += "key " + key + "\n";
    }
    script += "wait 0.05\nshot lit.png\n";
    HeadlessGame game(script);
    game.run(1);
    ASSERT_EQ(game.shots().size(), 1U);
    const platform::headless::Shot& shot = game.shot(0);

    int yellowPixels = 0;
    for (int y = 103; y <= 263; ++y) {
        for (int x = 90; x <= 540; ++x) {
            yellowPixels += shot.pixel(x, y) == kYellow ? 1 : 0;
        }
    }
    if (test.lit) {
        const Outline& lit = *test.lit;
        EXPECT_EQ(outlineColours(shot, lit.left, lit.top, lit.right, lit.bottom),
                  std::set<int>{kYellow});
        // Nothing else is yellow: the outline lit before went back to dark grey.
        EXPECT_EQ(yellowPixels, lit.pixels());
    } else {
        EXPECT_EQ(yellowPixels, 0);
    }
    if (test.unlit) {
        const Outline& unlit = *test.unlit;
        std::set<int> colours =
            outlineColours(shot, unlit.left, unlit.top, unlit.right, unlit.bottom);
        EXPECT_TRUE(colours.contains(kDarkGrey));
        // An edge it shares with the outline lit now is yellow: "q" then "w" draws the square
        // of "q" dark grey first, then the one of "w" yellow over their common edge.
        colours.erase(kYellow);
        EXPECT_EQ(colours, std::set<int>{kDarkGrey});
    }
}

INSTANTIATE_TEST_SUITE_P(States, ExerciseKeyLighting, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exercise_test
