/*
 * Feeds committed UTF-8 texts from a table through cp437KeysOfText and compares the result with
 * the code page 437 bytes expected, one parameterised test for each row.
 */
#include "backends/common/text_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::cp437KeysOfText;

struct TextCase {
    const char* what;
    // A hex escape in a literal takes in the hex digits that follow it, so a text with "a" or "b"
    // right after an escaped byte is written as two adjacent literals.
    std::string utf8;
    // One byte for each character that has a key; empty when nothing may be typed. Malformed input
    // gives nothing at all, so the good "a" before a cut-off \xC3 is lost too.
    std::string keys;
};

// As a Spanish layout, a dead key or compose deliver them: one committed UTF-8 text each.
const TextCase kTextCases[] = {
    {"a acute", "\xC3\xA1", "\xA0"},
    {"e acute", "\xC3\xA9", "\x82"},
    {"i acute", "\xC3\xAD", "\xA1"},
    {"o acute", "\xC3\xB3", "\xA2"},
    {"u acute", "\xC3\xBA", "\xA3"},
    {"small n tilde", "\xC3\xB1", "\xA4"},
    {"capital N tilde", "\xC3\x91", "\xA5"},
    {"inverted question mark", "\xC2\xBF", "\xA8"},
    {"inverted exclamation mark", "\xC2\xA1", "\xAD"},
    {"ASCII letters, space and stops", "Hola, mundo.", "Hola, mundo."},
    {"several characters in one text",
     "\xC2\xBF"
     "a\xC3\xB1o?",
     "\xA8"
     "a\xA4o?"},
    {"euro sign, which code page 437 lacks", "\xE2\x82\xAC", ""},
    {"capital A acute, which code page 437 lacks", "\xC3\x81", ""},
    {"a character dropped between two kept",
     "a\xE2\x82\xAC"
     "b",
     "ab"},
    // U+266A is what code page 437 shows for byte 13; typing it must not press Enter.
    {"eighth note, shown as control code 13", "\xE2\x99\xAA", ""},
    {"white smiling face, shown as control code 1", "\xE2\x98\xBA", ""},
    {"a control code", "\r", ""},
    {"delete", "\x7F", ""},
    {"malformed UTF-8", "a\xC3", ""},
    {"nothing", "", ""},
};

class SdlTextInputTest : public testing::TestWithParam<TextCase> {};

TEST_P(SdlTextInputTest, GivesOneCp437KeyPerCharacterWithAForm) {
    const TextCase& c = GetParam();
    EXPECT_EQ(cp437KeysOfText(c.utf8), c.keys) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Sdl, SdlTextInputTest, testing::ValuesIn(kTextCases));

}  // namespace
