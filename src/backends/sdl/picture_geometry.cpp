/*
 * Works out, in whole pixels, the size and centred position of the picture and the window's first
 * scale.
 */
#include "backends/sdl/picture_geometry.h"

#include <algorithm>

namespace platform::sdl {

PixelRect pictureRect(int areaWidth, int areaHeight) {
    areaWidth = std::max(areaWidth, 0);
    areaHeight = std::max(areaHeight, 0);
    // The largest 4:3 rectangle: wider than 4:3 the height decides, else the width.
    int width = areaWidth;
    int height = areaWidth * 3 / 4;
    if (areaWidth * 3 > areaHeight * 4) {
        height = areaHeight;
        width = areaHeight * 4 / 3;
    }
    // Zero when the area is smaller than 640 x 480. At 1920 x 1080 the 4:3 width is 1440 and the
    // scale 2; 1280 reaches 0.85 * 1440 = 1224, so 1280 x 960 is placed at (320, 60).
    const int scale = std::min(areaWidth / kPictureWidth, areaHeight / kPictureHeight);
    if (scale >= 1 && scale * kPictureWidth >= kWholeMultipleShare * width) {
        width = scale * kPictureWidth;
        height = scale * kPictureHeight;
    }
    return PixelRect{(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

int initialWindowScale(int usableWidth, int usableHeight) {
    return std::max(1, std::min(usableWidth / kPictureWidth, usableHeight / kPictureHeight));
}

}  // namespace platform::sdl
