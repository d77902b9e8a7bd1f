// Test tool: writes what a picture of the screen is made of, as JSON, so that a test outside
// the program can read text off it cell by cell: the 16 colours ("rrggbb"), the character of
// each code page 437 code (its Unicode code point), and the glyphs of both fonts, each font one
// hexadecimal string of 256 glyphs of `height` rows, one byte a row, bit 7 the leftmost pixel.
// Usage: mecanografia-glyphs > glyphs.json

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/palette.h"

namespace {

void printFont(const char* name, const platform::Font& font, const char* after) {
    std::printf("  \"%s\": \"", name);
    for (int index = 0; index < 256 * font.height; ++index) {
        std::printf("%02x", font.rows[index]);
    }
    std::printf("\"%s\n", after);
}

}  // namespace

int main() {
    std::printf("{\n  \"palette\": [");
    for (std::size_t colour = 0; colour < platform::kVgaPalette.size(); ++colour) {
        const platform::Rgb rgb = platform::kVgaPalette[colour];
        std::printf("%s\"%02x%02x%02x\"", colour == 0 ? "" : ", ", rgb.red, rgb.green, rgb.blue);
    }
    std::printf("],\n  \"characters\": [");
    for (int code = 0; code < 256; ++code) {
        std::printf(
            "%s%u", code == 0 ? "" : ", ",
            static_cast<unsigned>(platform::cp437ToUnicode(static_cast<std::uint8_t>(code))));
    }
    std::printf("],\n");
    printFont("glyphs8", platform::font8x8(), ",");
    printFont("glyphs16", platform::font8x16(), "");
    std::printf("}\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
