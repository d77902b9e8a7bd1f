/*
 * Checks, from tables of sizes, where the game's picture goes in a window and how large the first
 * window is, both counted in multiples of 640 x 480.
 */
#include "platform/sdl/picture_geometry.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::initialWindowScale;
using platform::sdl::pictureRect;
using platform::sdl::PixelRect;

struct AreaCase {
    int width;
    int height;
    // Left, top, width, height, in pixels of the area.
    PixelRect picture;
};

TEST(SdlPictureGeometryTest, PictureIsTheLargestFittingMultipleOr4To3Rectangle) {
    // Odd leftovers round down: 1279 x 959 leaves 639 and 479 over, so the corner is at 319, 239.
    // In 600 x 200 the width is 200 * 4 / 3 = 266.
    const AreaCase cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        // Whole multiples, centred, with bars at the sides or above and below.
        {1920, 1080, {320, 60, 1280, 960}},
        {1279, 959, {319, 239, 640, 480}},
        {700, 1200, {30, 360, 640, 480}},
        // Too small for 640 x 480: the largest 4:3 rectangle.
        {320, 240, {0, 0, 320, 240}},
        {600, 200, {167, 0, 266, 200}},
        {400, 600, {0, 150, 400, 300}},
        {639, 480, {0, 0, 639, 479}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const AreaCase& c : cases) {
        EXPECT_EQ(pictureRect(c.width, c.height), c.picture) << c.width << " x " << c.height;
    }
}

TEST(SdlPictureGeometryTest, FirstWindowIsTheLargestMultipleThatFitsTheDesktop) {
    struct DesktopCase {
        int width;
        int height;
        int scale;
    };
    // The tighter side decides: 3840 x 2100 holds 6 across but 4 down, so 4. The scale stays 1
    // even where 640 x 480 does not fit.
    const DesktopCase cases[] = {
        {1920, 1050, 2}, {2560, 1400, 2}, {3840, 2100, 4}, {1366, 740, 1}, {800, 600, 1},
        {1280, 959, 1},  {1919, 1440, 2}, {600, 400, 1},   {0, 0, 1},
    };
    for (const DesktopCase& c : cases) {
        EXPECT_EQ(initialWindowScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

}  // namespace
