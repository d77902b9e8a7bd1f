// Text that comes many characters at once reaches the game whole and in order as the 15-key
// buffer makes room, while keys typed one by one keep the buffer's limit.

#include "backends/common/typed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::KeyBuffer;
using platform::TypedText;

// Takes every key the game would read, a key at a time, with the buffer refilled between.
std::string readAll(TypedText& text, KeyBuffer& keys) {
    std::string read;
    for (;;) {
        text.feed(keys);
        const std::string key = keys.pop();
        if (key.empty()) {
            return read;
        }
        read += key;
    }
}

TEST(TypedText, LongTextIsReadWholeAndInOrder) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a committed word of 34 characters", "abcdefghijklmnopqrstuvwxyz01234567"},
        {"exactly the buffer and one", std::string(16, 'x')},
        {"a paste of 100,000 characters",
         [] {
             std::string paste;
             for (int i = 0; i < 100'000; ++i) {
                 paste.push_back(static_cast<char>('a' + i % 26));
             }
             return paste;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyBuffer keys;
        TypedText text;
        EXPECT_TRUE(text.addText(c.text, keys));
        EXPECT_EQ(keys.size(), KeyBuffer::kCapacity);
        EXPECT_EQ(readAll(text, keys), c.text);
    }
}

TEST(TypedText, TextPastTheLimitIsCutAndSaysSo) {
    KeyBuffer keys;
    TypedText text;
    const std::string paste(TypedText::kMostWaiting + KeyBuffer::kCapacity + 10, 'z');
    EXPECT_FALSE(text.addText(paste, keys));
    EXPECT_EQ(readAll(text, keys), paste.substr(0, TypedText::kMostWaiting));
}

TEST(TypedText, KeysTypedOneByOneKeepTheBuffersLimitAndWaitBehindText) {
    KeyBuffer keys;
    TypedText text;
    for (int i = 0; i < 20; ++i) {
        text.addKey("k", keys);  // a held key
    }
    EXPECT_EQ(readAll(text, keys), std::string(KeyBuffer::kCapacity, 'k'));

    text.addText(std::string(20, 'p'), keys);
    text.addKey("\r", keys);
    EXPECT_EQ(readAll(text, keys), std::string(20, 'p') + "\r");
}

}  // namespace
