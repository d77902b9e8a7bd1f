// Texts written in UTF-8 and turned into code page 437 while the program is compiled.

#include "platform/cp437_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The conversion is done by the compiler: these hold before the program runs.
static_assert("ñ"_cp437 == "\xA4");
static_assert("¿Está correcto?"_cp437.size() == 15);

TEST(Cp437Text, SpanishLettersTakeTheirCodes) {
    // á 160, é 130, í 161, ó 162, ú 163, ñ 164, Ñ 165, ¿ 168, ¡ 173.
    EXPECT_EQ("áéíóúñÑ¿¡"_cp437, "\xA0\x82\xA1\xA2\xA3\xA4\xA5\xA8\xAD");
    EXPECT_EQ("¿Está correcto?"_cp437, "\xA8"
                                       "Est\xA0 correcto?");
}

TEST(Cp437Text, AsciiStaysAsItIsAndTheArrowsAreTheirGlyphs) {
    EXPECT_EQ("Hit any key to return to system"_cp437, "Hit any key to return to system");
    EXPECT_EQ(""_cp437, "");
    EXPECT_EQ("↑↓"_cp437, "\x18\x19");
}

// Every byte but 0 shows a character of its own, so that character turns back into it.
TEST(Cp437Text, EveryByteHasOneCharacter) {
    for (int code = 1; code <= 0xFF; ++code) {
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code))), code);
    }
    EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
    EXPECT_EQ(unicodeToCp437(U'\n'), std::nullopt);
}

}  // namespace
}  // namespace platform
