/*
 * Packs the VGA palette into 32-bit values in one of two layouts, then converts a screen by
 * looking up each pixel's value, so that one loop serves both layouts.
 */
#include "backends/common/frame_conversion.h"

#include <cstring>

#include "platform/palette.h"

namespace platform {

PackedPalette argbPalette() {
    PackedPalette argb{};
    for (std::size_t colour = 0; colour < argb.size(); ++colour) {
        const Rgb rgb = kVgaPalette[colour];
        // Red 0xAA, green 0x55 and blue 0 give 0xFFAA5500.
        argb[colour] = 0xFF000000u | (std::uint32_t{rgb.red} << 16) |
                       (std::uint32_t{rgb.green} << 8) | rgb.blue;
    }
    return argb;
}

PackedPalette rgbaPalette() {
    PackedPalette rgba{};
    for (std::size_t colour = 0; colour < rgba.size(); ++colour) {
        const Rgb rgb = kVgaPalette[colour];
        const std::uint8_t bytes[4] = {rgb.red, rgb.green, rgb.blue, 0xFF};
        // The bytes' order in memory is what counts, whatever the machine's byte order.
        std::memcpy(&rgba[colour], bytes, sizeof bytes);
    }
    return rgba;
}

void convertFrame(const ScreenDevice& screen, const PackedPalette& palette, std::uint8_t* target,
                  int pitchBytes) {
    const std::uint8_t* source = screen.pixels().data();
    // The source rows follow each other without gaps, so its pointer just runs on, while the
    // target moves by its pitch. The mask below keeps each index within the 16 colours.
    for (int y = 0; y < screen.height(); ++y, target += pitchBytes) {
        auto* row = reinterpret_cast<std::uint32_t*>(target);
        for (int x = 0; x < screen.width(); ++x) {
            row[x] = palette[*source++ & 0x0F];
        }
    }
}

}  // namespace platform
