/*
 * Checks that a screenshot is written as a palette PNG equal to the screen's pixels, under a name
 * made from the time it is given. Each test saves into a temporary folder of its own and reads
 * back the picture, the names or the error. The time is passed in, not taken from the clock, so
 * the names can be known beforehand.
 */
#include "backends/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/replay_support.h"

namespace {

using platform::ScreenDevice;
using platform::ScreenMode;
using platform::sdl::saveScreenshot;

// Takes the year and month as people write them: std::tm counts years from 1900 and months from 0,
// so 2024 and 12 become 124 and 11. The fields not set here stay zero.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// Both modes at their own size, pixel for pixel, in the palette's colour numbers.
TEST(SdlScreenshotTest, SavesThePictureAtItsNativeSize) {
    const test_support::TempFolder folder;
    for (const ScreenMode mode : {ScreenMode::Mode13, ScreenMode::Mode12}) {
        ScreenDevice screen;
        screen.setMode(mode);
        screen.setColour(14);
        // The text is in two pieces because a hexadecimal escape takes in all the hex digits after
        // it: "\xA8C" would read the C as part of the number.
        screen.print(
            "\xA8"
            "Continuamos?",
            platform::LineEnd::NewLine);
        screen.box(3, 40, 90, 70, 9, platform::BoxStyle::Filled);
        // The last pixel of the last row shows that the picture is not cut short at either edge.
        screen.setPixel(screen.width() - 1, screen.height() - 1, 15);
        // The mode is added to the seconds so that the two pictures, saved in one folder, ask for
        // different names.
        const auto file = saveScreenshot(screen, folder.path(),
                                         localTime(2024, 3, 9, 7, 5, 2 + static_cast<int>(mode)));
        const test_support::PalettePicture picture = test_support::readPalettePng(file);
        EXPECT_EQ(picture.width, screen.width());
        EXPECT_EQ(picture.height, screen.height());
        EXPECT_EQ(picture.pixels, screen.pixels());
    }
}

TEST(SdlScreenshotTest, NamedWithTheDateAndTimeAndNeverOverAnother) {
    const test_support::TempFolder folder;
    ScreenDevice screen;
    const std::tm time = localTime(2024, 12, 31, 23, 59, 58);
    std::vector<std::string> names;
    // The same time is used for each shot, so the names clash on purpose: the second and third
    // must get "-2" and "-3".
    for (int shot = 0; shot < 3; ++shot) {
        names.push_back(saveScreenshot(screen, folder.path(), time).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"mecanografia-20241231-235958.png",
                                               "mecanografia-20241231-235958-2.png",
                                               "mecanografia-20241231-235958-3.png"}));
    EXPECT_EQ(folder.files().size(), 3U);
}

TEST(SdlScreenshotTest, AFolderThatCannotBeWrittenIsAnError) {
    const test_support::TempFolder folder;
    ScreenDevice screen;
    // The folder "missing" was never made, and saving must throw, not make it.
    EXPECT_THROW(saveScreenshot(screen, folder.path() / "missing", localTime(2024, 1, 1, 0, 0, 0)),
                 std::runtime_error);
}

}  // namespace
