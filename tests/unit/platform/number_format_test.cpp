/*
 * Checks the two ways a number becomes text: numberToText, which picks its own form, and
 * formatPicture, which fits the value to a picture of '#' positions. Both are driven by tables of
 * values and the exact text expected, blanks included. The tables pin down the sign position, the
 * rounding, the switch to an exponent and the mark for a number that is too wide.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct PlainCase {
    double value;
    const char* text;
};

class NumberFormatPlainTest : public ::testing::TestWithParam<PlainCase> {};

// The form is chosen after rounding to seven digits. 9999999.6 becomes 10000000, which needs eight
// positions, and so prints as 1E+07. Below one, the decimals count: 0.1234567 needs seven and
// stays plain, while 0.01234567 needs eight and becomes 1.234567E-02.
TEST_P(NumberFormatPlainTest, GivesThePlainForm) {
    EXPECT_EQ(numberToText(GetParam().value), GetParam().text) << "value " << GetParam().value;
}

// A number that is not negative has a blank where the minus would stand, and negative zero counts
// as zero. 9999999 is the largest whole number of seven digits, the last one printed plainly.
INSTANTIATE_TEST_SUITE_P(WholeNumbers, NumberFormatPlainTest,
                         ::testing::Values(PlainCase{0, " 0"}, PlainCase{-0.0, " 0"},
                                           PlainCase{7, " 7"}, PlainCase{42, " 42"},
                                           PlainCase{-12, "-12"}, PlainCase{138.0, " 138"},
                                           PlainCase{100, " 100"}, PlainCase{1000000, " 1000000"},
                                           PlainCase{9999999, " 9999999"},
                                           PlainCase{-9999999, "-9999999"}));

// No zero is written before the point. The float values are not exact as doubles, 0.1f being about
// 0.1000000015, and rounding to seven digits gives the short form back.
INSTANTIATE_TEST_SUITE_P(
    Fractions, NumberFormatPlainTest,
    ::testing::Values(PlainCase{12.5, " 12.5"}, PlainCase{0.5, " .5"}, PlainCase{-0.5, "-.5"},
                      PlainCase{-0.25, "-.25"}, PlainCase{0.1f, " .1"}, PlainCase{0.3f, " .3"},
                      PlainCase{99.99f, " 99.99"}, PlainCase{123456.7f, " 123456.7"},
                      PlainCase{1.0f / 3.0f, " .3333333"}, PlainCase{2.0f / 3.0f, " .6666667"},
                      PlainCase{0.0000001, " .0000001"}, PlainCase{0.001, " .001"}));

// Seven significant digits at most: more digits are rounded away, and a number that would need
// more than seven digit positions without an exponent gets one.
INSTANTIATE_TEST_SUITE_P(
    RoundingAndExponents, NumberFormatPlainTest,
    ::testing::Values(PlainCase{1234567.5, " 1234568"}, PlainCase{12345678, " 1.234568E+07"},
                      PlainCase{-12345678, "-1.234568E+07"}, PlainCase{10000000, " 1E+07"},
                      PlainCase{16777216, " 1.677722E+07"}, PlainCase{2.5e12, " 2.5E+12"},
                      PlainCase{9999999.6, " 1E+07"}, PlainCase{0.00000001, " 1E-08"},
                      PlainCase{0.00000015, " 1.5E-07"}, PlainCase{0.01234567, " 1.234567E-02"},
                      PlainCase{0.1234567, " .1234567"}));

struct PictureCase {
    const char* picture;
    double value;
    const char* text;
};

class NumberFormatPictureTest : public ::testing::TestWithParam<PictureCase> {};

// Width is judged after rounding: 99.95 in "##.#" becomes 100.0, five characters for four
// positions, and so prints as "%100.0".
TEST_P(NumberFormatPictureTest, FitsThePicture) {
    const PictureCase& c = GetParam();
    EXPECT_EQ(formatPicture(c.picture, c.value), c.text)
        << "picture " << c.picture << ", value " << c.value;
}

// The picture's length is the width of the result, padded with blanks on the left, and here a zero
// is written before the point. An exact half goes away from zero: 0.25 gives 0.3 and -0.25 gives
// -0.3. The minus is dropped when the value rounds to zero, as -0.04 does.
INSTANTIATE_TEST_SUITE_P(
    OneDecimal, NumberFormatPictureTest,
    ::testing::Values(PictureCase{"##.#", 7.34, " 7.3"}, PictureCase{"##.#", 9.97, "10.0"},
                      PictureCase{"##.#", 23.46, "23.5"}, PictureCase{"##.#", 0.5, " 0.5"},
                      PictureCase{"##.#", 0, " 0.0"}, PictureCase{"##.#", 12, "12.0"},
                      PictureCase{"##.#", 0.05, " 0.1"}, PictureCase{"##.#", 0.25, " 0.3"},
                      PictureCase{"##.#", -0.25, "-0.3"}, PictureCase{"##.#", -1.5, "-1.5"},
                      PictureCase{"##.#", -0.04, " 0.0"}, PictureCase{"##.#", 99.94, "99.9"}));

// 2.5 gives 3, where rounding halves to even would give 2. Pictures are not held to seven digits:
// 12345678901 fills eleven positions exactly, a value that also needs more than 32 bits.
INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, NumberFormatPictureTest,
    ::testing::Values(PictureCase{"#####", 0, "    0"}, PictureCase{"#####", 42, "   42"},
                      PictureCase{"#####", 2.5, "    3"}, PictureCase{"#####", -2.5, "   -3"},
                      PictureCase{"#####", 1234.4, " 1234"}, PictureCase{"#####", 99999, "99999"},
                      PictureCase{"#####", -9999, "-9999"}, PictureCase{"##", 0.4, " 0"},
                      PictureCase{"###########", 0, "          0"},
                      PictureCase{"###########", 1234567, "    1234567"},
                      PictureCase{"###########", 12345678901.0, "12345678901"}));

// A number wider than its picture is printed whole, after a "%"; the minus sign counts as a digit
// position.
INSTANTIATE_TEST_SUITE_P(
    TooWide, NumberFormatPictureTest,
    ::testing::Values(PictureCase{"#####", 100000, "%100000"},
                      PictureCase{"#####", -10000, "%-10000"},
                      PictureCase{"##.#", 123.45, "%123.5"}, PictureCase{"##.#", 99.95, "%100.0"},
                      PictureCase{"##.#", -10, "%-10.0"},
                      PictureCase{"###########", 123456789012.0, "%123456789012"}));

}  // namespace
}  // namespace platform
