#pragma once
// Where the picture goes in the window. Both screen modes fill the same 4:3 picture, as on a
// monitor, whose size is a whole multiple of 640 x 480 wherever one fits, so that every pixel
// of the 640 x 480 mode is the same size.

namespace platform::sdl {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The picture in a drawing area of this many pixels: the largest whole multiple of 640 x 480
// that fits, or, in a smaller area, the largest 4:3 rectangle; centred, black bars around it.
PixelRect pictureRect(int areaWidth, int areaHeight);

// The multiple of 640 x 480 for the window's first size: the largest that fits in the
// desktop's usable area, at least 1.
int initialWindowScale(int usableWidth, int usableHeight);

}  // namespace platform::sdl
