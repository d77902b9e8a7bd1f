/*
 * Checks the arithmetic that places a 4:3 picture in a space and picks the scale of the first
 * window. Both functions take a width and a height in pixels and return plain values, so no
 * display is needed. The expected numbers fix the rounding and the centring as well as the choice
 * of size.
 */
#include "backends/sdl/picture_geometry.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::initialWindowScale;
using platform::sdl::pictureRect;
using platform::sdl::PixelRect;

struct AreaCase {
    int width;
    int height;
    PixelRect picture;
};

TEST(SdlPictureGeometryTest, WholeMultipleWhereItFillsMostOfTheSpaceElseLargest4To3Rectangle) {
    // For 1920 x 1080 the largest 4:3 width is 1440; twice 640 is 1280, or 88.9% of it, so the
    // multiple wins, at x (1920 - 1280) / 2 = 320. For 1510 x 1132 it is 1280 of 1509, or 84.8%,
    // and loses. Halves round down: (1125 - 960) / 2 gives 82.
    const AreaCase cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        // Whole multiples that fill at least 85% of the largest 4:3 width, centred.
        {1920, 1080, {320, 60, 1280, 960}},
        {3840, 2160, {640, 120, 2560, 1920}},
        {2560, 1440, {320, 0, 1920, 1440}},
        {700, 1200, {30, 360, 640, 480}},
        {1500, 1125, {110, 82, 1280, 960}},
        // Just under 85%: the largest 4:3 rectangle instead.
        {1510, 1132, {0, 0, 1509, 1132}},
        // A whole multiple would leave wide bars: the largest 4:3 rectangle.
        {1366, 768, {171, 0, 1024, 768}},
        {1920, 1200, {160, 0, 1600, 1200}},
        {1279, 959, {0, 0, 1278, 959}},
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
    // The tighter side decides: 1919 x 1440 holds two widths of 640 and three heights of 480, so
    // the scale is 2. Where not even one fits, the scale is still 1.
    const DesktopCase cases[] = {
        {1920, 1050, 2}, {2560, 1400, 2}, {3840, 2100, 4}, {1366, 740, 1}, {800, 600, 1},
        {1280, 959, 1},  {1919, 1440, 2}, {600, 400, 1},   {0, 0, 1},
    };
    for (const DesktopCase& c : cases) {
        EXPECT_EQ(initialWindowScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

}  // namespace
