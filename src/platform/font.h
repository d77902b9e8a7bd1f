#pragma once
// Glyph tables of the two text modes, one glyph per code page 437 code. They are generated at
// build time from Debian's VGA console fonts (see tools/embed_font.cpp).

#include <cstdint>

namespace platform {

struct Font {
    int height = 0;                      // pixel rows per glyph; every glyph is 8 pixels wide
    const std::uint8_t* rows = nullptr;  // 256 glyphs of `height` bytes, bit 7 the leftmost pixel
    const std::uint8_t* glyph(std::uint8_t code) const { return rows + code * height; }
};

const Font& font8x8();
const Font& font8x16();

}  // namespace platform
