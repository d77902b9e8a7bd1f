// The title box, seen through the real mecanografia-replay binary and through the same script
// run in this process, then the way out of the program through "SALIR".

#include <gtest/gtest.h>

#include "support/log_events.h"
#include "support/replay_support.h"

namespace {

using namespace test_support;

// The shot is taken while the title waits for its key; the last key chooses "SALIR" in the
// main menu, five lines below "FRASE SIMPLE".
constexpr std::string_view kTitleScript =
    "wait 0.5\n"
    "shot title.png\n"
    "key space\n"
    "wait 1\n"
    "key down\nkey down\nkey down\nkey down\nkey down\n"
    "key enter\n";

// The box inside and the holes of the four letters "O".
constexpr int kBlueSeeds[][2] = {{15, 70}, {91, 92}, {170, 92}, {250, 92}, {187, 109}};

TEST_F(ReplayTest, TitleThroughTheReplayBinary) {
    const BinaryRun run = runBinary(kTitleScript);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    ASSERT_TRUE(run.files.contains("title.png"));

    const PalettePicture picture = readPalettePng(folder.path() / "title.png");
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    ASSERT_EQ(picture.palette.size(), platform::kVgaPalette.size());
    for (std::size_t index = 0; index < picture.palette.size(); ++index) {
        EXPECT_EQ(picture.palette[index].red, platform::kVgaPalette[index].red) << index;
        EXPECT_EQ(picture.palette[index].green, platform::kVgaPalette[index].green) << index;
        EXPECT_EQ(picture.palette[index].blue, platform::kVgaPalette[index].blue) << index;
    }
    for (const auto& [x, y] : kBlueSeeds) {
        EXPECT_EQ(picture.pixel(x, y), 1) << "(" << x << ", " << y << ")";
    }
    EXPECT_EQ(picture.pixel(10, 65), 15);  // the box's corner
    EXPECT_EQ(picture.pixel(5, 5), 0);     // outside the box

    // The end of the program runs its two command lines, and nothing comes after them.
    const std::vector<std::string> events = logEvents(run.log);
    ASSERT_GE(events.size(), 2U) << run.log;
    EXPECT_EQ(events[events.size() - 2], "shell cd\\");
    EXPECT_EQ(events.back(), "shell cls");
}

TEST_F(ReplayTest, TitleTextAndPictureInProcess) {
    const platform::headless::ReplayResult result = runScript(kTitleScript);
    EXPECT_EQ(result.exitStatus, 0);
    ASSERT_EQ(result.shots.size(), 1U);
    const platform::headless::Shot& shot = result.shots[0];
    EXPECT_EQ(shot.mode, platform::ScreenMode::Mode13);
    ASSERT_EQ(shot.rows.size(), 25U);
    // Only a to z are capitalised: the "\xA1" stays as it is.
    EXPECT_TRUE(
        shot.rows[11].substr(2).starts_with("BIENVENIDOS AL CURSO DE MECANOGRAF\xA1"
                                            "A"))
        << testing::PrintToString(shot.rows[11]);
    EXPECT_TRUE(shot.rows[13].substr(14).starts_with("DE DOVU ZOZE"))
        << testing::PrintToString(shot.rows[13]);
    for (const auto& [x, y] : kBlueSeeds) {
        EXPECT_EQ(shot.pixel(x, y), 1) << "(" << x << ", " << y << ")";
    }

    // The file holds the picture pixel for pixel.
    const PalettePicture picture = readPalettePng(folder.path() / "title.png");
    EXPECT_EQ(picture.width, shot.width);
    EXPECT_EQ(picture.height, shot.height);
    EXPECT_TRUE(picture.pixels == shot.pixels);
}

}  // namespace
