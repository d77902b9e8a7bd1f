#pragma once
// The screen's picture scaled into the window's own pixels, one changed rectangle at a time:
// nearest-neighbour sampling at the centre of each window pixel, so that any rectangle drawn
// gives exactly the pixels the whole picture drawn at once would give there.

#include <cstdint>
#include <vector>

#include "backends/sdl/picture_geometry.h"
#include "platform/screen.h"

namespace platform::sdl {

// Where the scaled pixels go: rows `pitch` bytes apart of `bytesPerPixel` (1 to 4) each.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int bytesPerPixel = 4;
};

class PictureScaler {
  public:
    // For a screen of this size shown in `picture`, in the target's pixels.
    void fit(int screenWidth, int screenHeight, const PixelRect& picture);
    bool fits(int screenWidth, int screenHeight, const PixelRect& picture) const {
        return screenWidth == screenWidth_ && screenHeight == screenHeight_ && picture == picture_;
    }

    // Writes the screen's pixels of `changed` into the target, each colour as `colours` has
    // it; gives the target's pixels written, empty where the rectangle shows in none.
    PixelRect draw(const ScreenDevice& screen, const ScreenRect& changed,
                   const std::uint32_t (&colours)[16], const PixelTarget& target) const;

  private:
    template <int Bytes>
    void drawRows(const ScreenDevice& screen, const PixelRect& area,
                  const std::uint32_t (&colours)[16], const PixelTarget& target) const;

    int screenWidth_ = 0;
    int screenHeight_ = 0;
    PixelRect picture_;
    // For each column and row of the picture, the screen's that it shows; for each of the
    // screen's (and one past the last), the first of the picture's that shows it.
    std::vector<int> sourceColumn_;
    std::vector<int> sourceRow_;
    std::vector<int> firstColumn_;
    std::vector<int> firstRow_;
};

}  // namespace platform::sdl
