// A learner's own text made into the course's lines: the characters that no key of the layout
// types left out and named once, long lines cut at word boundaries, and the files that hold no
// line, or no text, told apart.

#include "course/own_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/practice_lines.h"
#include "platform/utf8.h"

namespace {

using course::Layout;

std::vector<std::string> utf8Lines(const course::OwnTexts& texts) {
    std::vector<std::string> lines;
    for (const std::string& line : texts.lines) {
        lines.push_back(platform::utf8OfCp437(line));
    }
    return lines;
}

TEST(OwnTexts, LeaveOutWhatNoKeyTypesAndSayWhichOnce) {
    // The euro and Á have no key (nor code page 437 byte), the emoji neither; ç has a key in
    // Spain's layout only.
    const std::string text = "Árbol de 5 €, ¿sí? 😀 Ésta es la caña.\r\nOtra línea: 3 € más\n";
    const course::OwnTexts spain = course::readOwnTexts(text, Layout::Spain);
    EXPECT_EQ(utf8Lines(spain),
              (std::vector<std::string>{"rbol de 5 , ¿sí? Ésta es la caña.", "Otra línea: 3 más"}));
    EXPECT_EQ(spain.leftOut, "Á€😀");
    EXPECT_FALSE(spain.notText);

    const course::OwnTexts latin = course::readOwnTexts("Curaçao y ç\n", Layout::LatinAmerica);
    EXPECT_EQ(utf8Lines(latin), (std::vector<std::string>{"Curaao y"}));
    EXPECT_EQ(latin.leftOut, "ç");
}

TEST(OwnTexts, CutLongLinesAtWordsAndOverlongWordsAtTheEdge) {
    std::string paragraph;
    for (int word = 0; word < 30; ++word) {
        paragraph += "palabra ";
    }
    const std::string overlong(100, 'x');
    const course::OwnTexts texts = course::readOwnTexts(
        "\xEF\xBB\xBF" + paragraph + "\n\n\t\n" + overlong + " fin\n", Layout::Spain);
    ASSERT_GE(texts.lines.size(), 5u);
    for (const std::string& line : texts.lines) {
        EXPECT_LE(line.size(), static_cast<std::size_t>(course::kMostColumns)) << line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
    // Every word of the paragraph is kept whole, and the overlong one in two pieces.
    std::string joined;
    for (const std::string& line : texts.lines) {
        joined += line + "|";
    }
    EXPECT_EQ(joined.find("palabr|"), std::string::npos) << joined;
    EXPECT_NE(joined.find(std::string(course::kMostColumns, 'x') + "|" +
                          std::string(100 - course::kMostColumns, 'x') + " fin|"),
              std::string::npos)
        << joined;
    EXPECT_TRUE(texts.leftOut.empty());
}

TEST(OwnTexts, ThatHoldNoLineOrNoTextSaySo) {
    struct Case {
        const char* name;
        std::string bytes;
        bool notText;
    };
    for (const Case& c : std::vector<Case>{{"empty", "", false},
                                           {"blank lines", "\n \r\n\t\n", false},
                                           {"only signs without keys", "€€ ½\n", false},
                                           {"not UTF-8", "caf\xE9 con leche\n", true}}) {
        SCOPED_TRACE(c.name);
        const course::OwnTexts texts = course::readOwnTexts(c.bytes, Layout::Spain);
        EXPECT_TRUE(texts.lines.empty());
        EXPECT_EQ(texts.notText, c.notText);
    }
}

}  // namespace
