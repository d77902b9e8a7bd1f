/*
 * Scales changed parts of a 16-colour screen into a window's pixel memory through lookup tables
 * built in advance. fit must run before draw, and again whenever the screen size or the picture
 * rectangle changes, because draw indexes the tables without checking them. draw turns the changed
 * screen rectangle into picture coordinates with the "first" tables, then picks the drawRows
 * instance for the pixel size, which reads the "source" tables for each pixel.
 */
#include "backends/sdl/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {

namespace {

// Each of `target` pixels takes the source pixel under its centre, in 16.16 fixed point.
void sampleAt(int source, int target, std::vector<int>& sourceOf, std::vector<int>& firstOf) {
    sourceOf.assign(static_cast<std::size_t>(target), 0);
    // The extra last entry stays at target, so a rectangle that reaches the screen's edge ends at
    // the picture's edge. With no target pixels each entry is zero or less, and draw finds an
    // empty area.
    firstOf.assign(static_cast<std::size_t>(source) + 1, target);
    if (target <= 0) {
        return;
    }
    // Rounding the step down keeps the last sample below source. For 2 source and 3 target pixels
    // the step is 43690, the samples are 0, 0, 1 and firstOf becomes 0, 2, 3.
    const std::uint64_t step = (static_cast<std::uint64_t>(source) << 16) / target;
    // Runs backwards so that the lowest target pixel showing a source pixel is the last one stored
    // in firstOf.
    for (int at = target - 1; at >= 0; --at) {
        const auto from =
            static_cast<int>((step / 2 + step * static_cast<std::uint64_t>(at)) >> 16);
        sourceOf[static_cast<std::size_t>(at)] = from;
        firstOf[static_cast<std::size_t>(from)] = at;
    }
    // A source pixel that no target pixel shows starts where the next one does.
    for (int from = source - 1; from >= 0; --from) {
        // Shrinking 4 pixels to 2 samples only 1 and 3; this pass gives firstOf 0, 0, 1, 1, 2, so
        // the skipped pixels 0 and 2 get empty ranges.
        firstOf[static_cast<std::size_t>(from)] = std::min(
            firstOf[static_cast<std::size_t>(from)], firstOf[static_cast<std::size_t>(from) + 1]);
    }
}

template <int Bytes>
void store(std::uint8_t* at, std::uint32_t value) {
    if constexpr (Bytes == 1) {
        *at = static_cast<std::uint8_t>(value);
    } else if constexpr (Bytes == 2) {
        // Narrowed first so that the low 16 bits are copied on either byte order; memcpy also
        // needs no alignment of the target address.
        const auto narrow = static_cast<std::uint16_t>(value);
        std::memcpy(at, &narrow, 2);
    } else if constexpr (Bytes == 4) {
        std::memcpy(at, &value, 4);
    } else {
        // Three bytes, the lowest first, as the window system stores them.
        at[0] = static_cast<std::uint8_t>(value);
        at[1] = static_cast<std::uint8_t>(value >> 8);
        at[2] = static_cast<std::uint8_t>(value >> 16);
    }
}

}  // namespace

void PictureScaler::fit(int screenWidth, int screenHeight, const PixelRect& picture) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    picture_ = picture;
    sampleAt(screenWidth, picture.width, sourceColumn_, firstColumn_);
    sampleAt(screenHeight, picture.height, sourceRow_, firstRow_);
}

PixelRect PictureScaler::draw(const ScreenDevice& screen, const ScreenRect& changed,
                              const std::uint32_t (&colours)[16], const PixelTarget& target) const {
    const auto at = [](const std::vector<int>& first, int source) {
        return first[static_cast<std::size_t>(source)];
    };
    // Each edge is the first picture pixel of the source pixel there, and the far edge is that of
    // the one just past the rectangle. Neighbouring rectangles thus meet without a gap or an
    // overlap.
    const int left = at(firstColumn_, changed.x);
    const int top = at(firstRow_, changed.y);
    const PixelRect area{left, top, at(firstColumn_, changed.x + changed.width) - left,
                         at(firstRow_, changed.y + changed.height) - top};
    if (area.width <= 0 || area.height <= 0) {
        return {};
    }
    // Chosen once per call, so that the inner loop has no test of the pixel size.
    switch (target.bytesPerPixel) {
        case 1:
            drawRows<1>(screen, area, colours, target);
            break;
        case 2:
            drawRows<2>(screen, area, colours, target);
            break;
        case 3:
            drawRows<3>(screen, area, colours, target);
            break;
        default:
            drawRows<4>(screen, area, colours, target);
            break;
    }
    // area is relative to the picture; the caller gets it in the target's coordinates.
    return {picture_.x + area.x, picture_.y + area.y, area.width, area.height};
}

// A row of the picture that shows the same screen row as the one above it is a copy of it.
template <int Bytes>
void PictureScaler::drawRows(const ScreenDevice& screen, const PixelRect& area,
                             const std::uint32_t (&colours)[16], const PixelTarget& target) const {
    const std::uint8_t* source = screen.pixels().data();
    const auto rowBytes = static_cast<std::size_t>(area.width) * Bytes;
    const int* columns = &sourceColumn_[static_cast<std::size_t>(area.x)];
    std::uint8_t* row = target.pixels +
                        static_cast<std::ptrdiff_t>(picture_.y + area.y) * target.pitch +
                        static_cast<std::ptrdiff_t>(picture_.x + area.x) * Bytes;
    for (int y = area.y; y < area.y + area.height; ++y, row += target.pitch) {
        const int sourceY = sourceRow_[static_cast<std::size_t>(y)];
        // The first row is always drawn in full, because the row above it lies outside this area
        // and was not written by this call.
        if (y > area.y && sourceY == sourceRow_[static_cast<std::size_t>(y) - 1]) {
            std::memcpy(row, row - target.pitch, rowBytes);
            continue;
        }
        const std::uint8_t* line = source + static_cast<std::size_t>(sourceY) * screen.width();
        std::uint8_t* out = row;
        for (int x = 0; x < area.width; ++x, out += Bytes) {
            // The mask keeps the index within the 16 colours whatever the screen byte holds.
            store<Bytes>(out, colours[line[columns[x]] & 0x0F]);
        }
    }
}

}  // namespace platform::sdl
