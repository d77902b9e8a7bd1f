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

// Points of the title's picture and the colour each must have: the fills reach the far corners
// of the box and of each "O"'s hole, and stop at the strokes around them.
struct Probe {
    int x;
    int y;
    int colour;
    const char* what;
};
constexpr Probe kTitleProbes[] = {
    {305, 130, 1, "the box's far corner, inside"},
    {90, 89, 1, "the first \"O\"'s hole, top left"},
    {172, 89, 1, "the second \"O\"'s hole, top right"},
    {252, 89, 1, "the third \"O\"'s hole, top right"},
    {186, 105, 1, "the \"O\" of the second line, top left"},
    {88, 91, 15, "the first \"O\"'s stroke"},
    {310, 100, 15, "the box's right side"},
    {10, 65, 15, "the box's corner"},
    {83, 90, 0, "the hole of the \"D\" before it, which no fill reaches"},
    {5, 5, 0, "outside the box, above it"},
    {160, 150, 0, "outside the box, below it"},
};

TEST_F(ReplayTest, TitleThroughTheReplayBinary) {
    const BinaryRun run = runBinary(kTitleScript);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    ASSERT_TRUE(run.files.contains("title.png"));

    const PalettePicture picture = readPalettePng(folder.path() / "title.png");
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // The sixteen colours of the VGA palette, as a picture viewer shows them.
    constexpr int kColours[16][3] = {
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
        {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
        {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
    };
    ASSERT_EQ(picture.palette.size(), 16U);
    for (std::size_t index = 0; index < 16; ++index) {
        EXPECT_EQ(picture.palette[index].red, kColours[index][0]) << index;
        EXPECT_EQ(picture.palette[index].green, kColours[index][1]) << index;
        EXPECT_EQ(picture.palette[index].blue, kColours[index][2]) << index;
    }
    for (const Probe& probe : kTitleProbes) {
        EXPECT_EQ(picture.pixel(probe.x, probe.y), probe.colour) << probe.what;
    }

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
    for (const Probe& probe : kTitleProbes) {
        EXPECT_EQ(shot.pixel(probe.x, probe.y), probe.colour) << probe.what;
    }

    // The file holds the picture pixel for pixel.
    const PalettePicture picture = readPalettePng(folder.path() / "title.png");
    EXPECT_EQ(picture.width, shot.width);
    EXPECT_EQ(picture.height, shot.height);
    EXPECT_TRUE(picture.pixels == shot.pixels);
}

}  // namespace
