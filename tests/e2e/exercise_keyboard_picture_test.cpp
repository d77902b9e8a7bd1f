// The drawn keyboard of the exercise screen, as the game shows it once "FRASE SIMPLE" has been
// chosen and the ready prompt answered.

#include <gtest/gtest.h>

#include <vector>

#include "support/exercise_machine.h"
#include "support/shot_text.h"

namespace exercise_test {

using test_support::textAt;
namespace {

constexpr int kFrameLeft = 90;
constexpr int kFrameTop = 103;
constexpr int kFrameRight = 540;
constexpr int kFrameBottom = 263;
constexpr int kGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kWhite = 15;

const platform::headless::Shot& exerciseScreen() {
    static const platform::headless::Shot shot = [] {
        HeadlessGame game(
            "wait 0.5\nkey space\n"  // the title
            "wait 0.5\nkey enter\n"  // "FRASE SIMPLE"
            "wait 0.5\nkey space\n"  // ready
            "wait 0.1\nshot exercise.png\n");
        game.run(1);
        return game.shot(0);
    }();
    return shot;
}

struct KeyRow {
    int top;
    std::vector<int> edges;        // x of every key edge, the frame's sides included
    std::vector<int> faceColours;  // of the keys between them, left to right
};

const std::vector<int> kTwelveGrey(12, kGrey);

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

const KeyRow kKeyRows[] = {
    {103,
     {90, 111, 149, 180, 211, 242, 274, 306, 338, 370, 402, 434, 466, 498, 540},
     join({{kGrey}, kTwelveGrey, {kWhite}})},
    {135,
     {90, 122, 154, 186, 218, 250, 282, 314, 346, 378, 410, 442, 474, 506, 540},
     join({{kWhite}, kTwelveGrey, {kWhite}})},
    {167,
     {90, 133, 165, 197, 229, 261, 293, 325, 357, 389, 421, 453, 485, 514, 540},
     join({{kWhite}, kTwelveGrey, {kWhite}})},
    {199,
     {90, 111, 140, 172, 204, 236, 268, 300, 332, 364, 396, 428, 460, 540},
     join({{kWhite, kWhite}, std::vector<int>(10, kGrey), {kWhite}})},
    {231, {90, 131, 170, 460, 499, 540}, {kWhite, kWhite, kGrey, kWhite, kWhite}},
};

TEST(ExerciseKeyboardPicture, EveryKeyFaceHasItsColour) {
    const platform::headless::Shot& shot = exerciseScreen();
    for (const KeyRow& row : kKeyRows) {
        ASSERT_EQ(row.faceColours.size() + 1, row.edges.size());
        for (std::size_t key = 0; key < row.faceColours.size(); ++key) {
            // Just inside the key's upper-left corner, clear of its label.
            const int x = row.edges[key] + 3;
            const int y = row.top + 3;
            EXPECT_EQ(shot.pixel(x, y), row.faceColours[key]) << "(" << x << ", " << y << ")";
        }
    }
}

TEST(ExerciseKeyboardPicture, KeyEdgesAndRowSeparatorsAreDarkGrey) {
    const platform::headless::Shot& shot = exerciseScreen();
    for (const KeyRow& row : kKeyRows) {
        for (int x : row.edges) {
            for (int y = row.top; y <= row.top + 32; ++y) {
                ASSERT_EQ(shot.pixel(x, y), kDarkGrey) << "(" << x << ", " << y << ")";
            }
        }
    }
    for (int y : {kFrameTop, 135, 199, 231, kFrameBottom}) {
        for (int x = kFrameLeft; x <= kFrameRight; ++x) {
            ASSERT_EQ(shot.pixel(x, y), kDarkGrey) << "(" << x << ", " << y << ")";
        }
    }
}

// The separator at y = 167 stops at the Enter key's 8-pixel step, so the two parts of the key
// are one white region.
TEST(ExerciseKeyboardPicture, EnterKeyIsOneInvertedL) {
    const platform::headless::Shot& shot = exerciseScreen();
    for (int x = kFrameLeft; x <= 514; ++x) {
        EXPECT_EQ(shot.pixel(x, 167), kDarkGrey) << x;
    }
    for (int x = 515; x < kFrameRight; ++x) {
        EXPECT_EQ(shot.pixel(x, 167), kWhite) << x;
    }
    EXPECT_EQ(shot.pixel(510, 160), kWhite);  // the upper part, left of the step
    EXPECT_EQ(shot.pixel(510, 175), kGrey);   // under the step: the last unlabelled key
}

// The loops of the labels were filled before the inside of the frame, and the white fills
// stop at the strokes of the shift marks: nothing inside the frame is left black, and only
// the three colours of the picture occur there.
TEST(ExerciseKeyboardPicture, NoBlackInsideTheFrame) {
    const platform::headless::Shot& shot = exerciseScreen();
    for (int y = kFrameTop + 1; y < kFrameBottom; ++y) {
        for (int x = kFrameLeft + 1; x < kFrameRight; ++x) {
            const int colour = shot.pixel(x, y);
            ASSERT_TRUE(colour == kGrey || colour == kDarkGrey || colour == kWhite)
                << "colour " << colour << " at (" << x << ", " << y << ")";
        }
    }
}

// Below the phrase (text rows 1 and 2) only the frame and what it holds are drawn.
TEST(ExerciseKeyboardPicture, NothingOutsideTheFrame) {
    const platform::headless::Shot& shot = exerciseScreen();
    for (int y = 32; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const bool inFrame =
                x >= kFrameLeft && x <= kFrameRight && y >= kFrameTop && y <= kFrameBottom;
            if (!inFrame) {
                ASSERT_EQ(shot.pixel(x, y), 0) << "(" << x << ", " << y << ")";
            }
        }
    }
}

TEST(ExerciseKeyboardPicture, LabelsAndShiftMarks) {
    const platform::headless::Shot& shot = exerciseScreen();
    EXPECT_EQ(textAt(shot, 8, 17, 45), "1   2   3   4   5   6   7   8   9   0   ?   \xA8");
    EXPECT_EQ(textAt(shot, 10, 18, 37), "Q   W   E   R   T   Y   U   I   O   P");
    EXPECT_EQ(textAt(shot, 12, 19, 37), "A   S   D   F   G   H   J   K   L   \xA5");
    EXPECT_EQ(textAt(shot, 14, 20, 37), "Z   X   C   V   B   N   M   ,   .   -");
    EXPECT_EQ(textAt(shot, 14, 13, 1), "\x18");
    EXPECT_EQ(textAt(shot, 14, 60, 1), "\x18");
}

}  // namespace
}  // namespace exercise_test
