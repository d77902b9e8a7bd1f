#pragma once
// Where the picture goes in the window. Both screen modes fill the same 4:3 picture, as on a
// monitor, scaled with nearest-neighbour sampling and centred, with black bars around it.
//
// A whole multiple of 640 x 480 gives every pixel of the 640 x 480 mode the same size, so it is
// taken when it fills most of the largest 4:3 rectangle that fits; a much smaller picture with
// wide bars (640 x 480 in a maximised 1366 x 768 window) is not worth that, and the picture
// fills the largest 4:3 rectangle instead.

namespace platform::sdl {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;
// Of the largest 4:3 rectangle's width that a whole multiple must reach to be taken.
inline constexpr double kWholeMultipleShare = 0.85;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The picture in a drawing area of this many pixels.
PixelRect pictureRect(int areaWidth, int areaHeight);

// The multiple of 640 x 480 for the window's first size: the largest that fits in the
// desktop's usable area, at least 1.
int initialWindowScale(int usableWidth, int usableHeight);

}  // namespace platform::sdl
