#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, DecodesOneToFourByteForms) {
    const auto decoded = platform::decodeUtf8("a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, (std::u32string{U'a', U'\u00F1', U'\u20AC', U'\U0001F600'}));
}

TEST(Utf8Test, RefusesMalformedBytes) {
    const char* const kMalformed[] = {
        "\xC3",              // a lead byte with its follower missing
        "\xB1",              // a follower with no lead byte
        "\xC3\x41",          // a lead byte followed by a plain character
        "\xC0\xAF",          // an overlong "/"
        "\xE0\x80\xAF",      // an overlong "/" in three bytes
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xFF",
    };
    for (const char* text : kMalformed) {
        EXPECT_FALSE(platform::decodeUtf8(text).has_value()) << testing::PrintToString(text);
    }
}

}  // namespace
