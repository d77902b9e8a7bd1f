/*
 * Checks how ItemReader cuts a run of bytes into numbers and strings, and when it reports the end.
 * One table drives most of it: each case gives the bytes, the reads to make in order, and whether
 * the reader must then be at the end. The caller picks the type of each read, and a read with
 * nothing left gives an empty optional. The two tests after the table cover those empty results.
 */
#include "platform/item_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace platform {
namespace {

// A read of one item and what it must give.
struct Item {
    // The kind picks the read to make and must match the type held in expected, or std::get
    // throws. number() and text() set the two together.
    enum class Kind { Number, String } kind;
    std::variant<double, std::string> expected;
};

Item number(double value) {
    return {Item::Kind::Number, value};
}
Item text(std::string value) {
    return {Item::Kind::String, std::move(value)};
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    std::vector<Item> items;
    // What atEnd() must say after the listed items; false shows that an unread entry is noticed.
    bool endAfter;
};

class ItemReaderRules : public testing::TestWithParam<ReaderCase> {};

TEST_P(ItemReaderRules, ReadsEachItem) {
    const ReaderCase& c = GetParam();
    ItemReader reader(c.bytes);
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        if (c.items[i].kind == Item::Kind::Number) {
            const std::optional<double> value = reader.readNumber();
            // An empty optional must stop the test here, because the next line dereferences it.
            ASSERT_TRUE(value.has_value());
            EXPECT_DOUBLE_EQ(*value, std::get<double>(c.items[i].expected));
        } else {
            const std::optional<std::string> value = reader.readString();
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value, std::get<std::string>(c.items[i].expected));
        }
    }
    EXPECT_EQ(reader.atEnd(), c.endAfter);
}

// An item that is not wholly a decimal number reads as 0, so 1e3x is 0 and not 1000. 1e39 is 0 as
// well, being beyond the single-precision range of about 3.4E+38. Unquoted text loses its line
// feeds and trailing blanks, so "LU\nIS  " gives LUIS, while quoted text keeps both. After a
// closing quote a character that is no separator starts the next item: "AB"CD gives AB, then CD.
// The literal with \x1a is split because the 6 after it would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    Rules, ItemReaderRules,
    testing::Values(
        ReaderCase{"OneLine", "10532,\"ANA\"\r\n", {number(10532), text("ANA")}, true},
        ReaderCase{"LeadingBlanks", "   42 ,   \"B\"\r\n", {number(42), text("B")}, true},
        ReaderCase{"QuotedKeepsCommasBlanksAndBreaks",
                   "1,\" A, B \r\nC\"\r\n",
                   {number(1), text(" A, B \r\nC")},
                   true},
        ReaderCase{"EmptyQuotedName", "0,\"\"\r\n", {number(0), text("")}, true},
        ReaderCase{"UnquotedNameEndsAtCommaTrimsBlanksDropsLineFeeds",
                   "7,LU\nIS  ,8,X\r\n",
                   {number(7), text("LUIS"), number(8), text("X")},
                   true},
        ReaderCase{"ByteTwentySixEndsTheFile",
                   "5,\"A\"\r\n\x1a"
                   "6,\"B\"\r\n",
                   {number(5), text("A")},
                   true},
        ReaderCase{"NotADecimalIsZero",
                   "abc,\"N\"\r\n1e3x,\"M\"\r\n",
                   {number(0), text("N"), number(0), text("M")},
                   true},
        ReaderCase{
            "InfinityAndNanAreZero", "inf,nan,1e39\r\n", {number(0), number(0), number(0)}, true},
        ReaderCase{"ExponentFormOfLargeScores", "1.234568E+07,\"A\"\r\n",
                   {number(12345680), text("A")}, true},
        ReaderCase{"NegativeAndFraction",
                   "-12,\"A\"\r\n3.5,\"B\"\r\n",
                   {number(-12), text("A"), number(3.5), text("B")},
                   true},
        ReaderCase{"UnixLineEndsStillRead",
                   "1,\"A\"\n2,\"B\"\n",
                   {number(1), text("A"), number(2), text("B")},
                   true},
        ReaderCase{"OtherCharacterAfterItemIsLeftForTheNext",
                   "\"AB\"CD,9\r\n",
                   {text("AB"), text("CD"), number(9)},
                   true},
        ReaderCase{"UnterminatedQuoteRunsToTheEnd", "1,\"ABC", {number(1), text("ABC")}, true},
        ReaderCase{"MoreLeft", "1,\"A\"\r\n2,\"B\"\r\n", {number(1), text("A")}, false}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(ItemReader, NothingLeftGivesNoItem) {
    // The blanks and the line end after the entry are no item, so atEnd() is already true before a
    // read fails.
    ItemReader reader("1,\"A\"\r\n  \r\n");
    EXPECT_TRUE(reader.readNumber().has_value());
    EXPECT_TRUE(reader.readString().has_value());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readNumber().has_value());
    EXPECT_FALSE(reader.readString().has_value());
}

// The end of the bytes completes the number, but the string after it is absent and not empty. A
// caller can so tell a cut entry from one with an empty name, which reads as "".
TEST(ItemReader, EntryCutShortAfterItsScore) {
    ItemReader reader("300");
    EXPECT_EQ(reader.readNumber(), 300);
    EXPECT_FALSE(reader.readString().has_value());
}

}  // namespace
}  // namespace platform
