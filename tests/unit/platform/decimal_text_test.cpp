/*
 * Checks the conversions between doubles and decimal text, in both directions, mostly by comparing
 * them with the C library working in the "C" locale. CLibrary supplies the expected texts and
 * values, and two generators supply the doubles: one spreads them over the whole range, the other
 * keeps to small numbers with few decimals. The generators start from fixed seeds, so a failing
 * value turns up again on the next run. Tables of chosen cases add the ties, limits and malformed
 * texts that random values would hardly reach.
 */
#include "platform/decimal_text.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace platform {
namespace {

// The C library's own conversions in the C locale, whatever the test process's locale is: the
// exact texts that the conversions must give.
class CLibrary {
  public:
    CLibrary() : c_(newlocale(LC_ALL_MASK, "C", nullptr)) {}
    ~CLibrary() { freelocale(c_); }

    // snprintf takes no locale argument, so the calling thread is switched to the "C" locale for
    // the call and then put back. The buffer has room for the longest text asked for here: the
    // largest double with "%.6f" takes 309 digits, a point, 6 decimals and perhaps a sign, 317
    // characters in all.
    std::string print(const char* format, double value) const {
        const locale_t previous = uselocale(c_);
        char text[512];
        std::snprintf(text, sizeof text, format, value);
        uselocale(previous);
        return text;
    }
    // For formats with a star, such as "%.*e", where the precision is passed ahead of the value.
    std::string print(const char* format, int precision, double value) const {
        const locale_t previous = uselocale(c_);
        char text[512];
        std::snprintf(text, sizeof text, format, precision, value);
        uselocale(previous);
        return text;
    }
    double read(const std::string& text) const { return strtod_l(text.c_str(), nullptr, c_); }

  private:
    locale_t c_;
};

// Doubles of every size: random bit patterns, finite ones only.
std::vector<double> doublesOfEverySize(std::size_t count) {
    // Random bits make every exponent about equally likely, so tiny and huge values come up as
    // often as ordinary ones. Infinities and NaNs are dropped and drawn again, so the result still
    // holds exactly the count asked for.
    std::mt19937_64 random(20260101);
    std::vector<double> values;
    while (values.size() < count) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

// Doubles of the sizes that scores, speeds and seconds have, with two or three decimals that
// binary fractions never hold exactly.
std::vector<double> doublesOfEverydaySize(std::size_t count) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> thousandths(0, 99'999'999);
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i) {
        // Even places get three decimals, up to 99999.999, and odd places two, up to 999999.99.
        values.push_back(thousandths(random) / (i % 2 == 0 ? 1000.0 : 100.0));
    }
    return values;
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// Exact halves round to the even digit; a binary value just off a half rounds by where it is.
TEST(DecimalTextTest, FixedTextRoundsTheExactValue) {
    // 0.125 is held exactly and lies halfway between 0.12 and 0.13, so it goes to the even 0.12;
    // 1.005 is held slightly below the half and gives 1.00. The minus sign stays even when every
    // digit left is zero, as with -0.001.
    const FixedCase cases[] = {
        {0, 2, "0.00"},
        {-0.0, 2, "-0.00"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {1.005, 2, "1.00"},
        {1.015, 2, "1.01"},
        {-0.001, 2, "-0.00"},
        {99.995, 2, "100.00"},
        {1234.5678, 2, "1234.57"},
        {1e21, 2, "1000000000000000000000.00"},
        {0.1, 20, "0.10000000000000000555"},
        {1776.874321, 6, "1776.874321"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(fixedText(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
    }
}

TEST(DecimalTextTest, FixedAndShortTextWriteWhatTheCLocaleWrites) {
    const CLibrary c;
    for (const std::vector<double>& values :
         {doublesOfEverydaySize(20'000), doublesOfEverySize(2'000)}) {
        for (const double value : values) {
            // The message gives the value in "%a" form, which shows the exact double behind a
            // failure.
            ASSERT_EQ(fixedText(value, 2), c.print("%.2f", value)) << c.print("%a", value);
            ASSERT_EQ(fixedText(value, 6), c.print("%.6f", value)) << c.print("%a", value);
            ASSERT_EQ(shortText(value), c.print("%g", value)) << c.print("%a", value);
        }
    }
    // These lie around the points where "%g" changes its form: 1e-4 is still written plainly and
    // 1e-5 with an exponent. 999999.5 rounds to 1000000 at six digits, so it too takes the
    // exponent form, 1e+06.
    for (const double value :
         {0.0, -0.0, 1e-5, 1e-4, 123456.0, 999999.5, 1e6, 523.2511306,
          std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()}) {
        EXPECT_EQ(shortText(value), c.print("%g", value)) << value;
    }
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(fixedText(value, 2), c.print("%.2f", value));
        EXPECT_EQ(shortText(value), c.print("%g", value));
    }
}

TEST(DecimalTextTest, SignificantDigitsAreTheScaledFormsDigits) {
    const CLibrary c;
    for (const int count : {1, 7, 15, 17}) {
        for (const double value : doublesOfEverySize(3'000)) {
            // One digit stands before the point, so count - 1 decimals give count digits. With a
            // count of 1 there is no point to take out.
            const std::string printed = c.print("%.*e", count - 1, std::fabs(value));
            const std::size_t e = printed.find('e');
            std::string digits = printed.substr(0, e);
            if (digits.size() > 1) {
                digits.erase(1, 1);
            }
            const DecimalDigits decimal = significantDigits(std::fabs(value), count);
            ASSERT_EQ(decimal.digits, digits) << printed;
            // The point's position is the exponent plus one: 9.9996 to four digits is 1.000e+01,
            // so the digits are "1000" and the point comes after the second.
            ASSERT_EQ(decimal.pointPosition, std::atoi(printed.c_str() + e + 1) + 1) << printed;
        }
    }
    EXPECT_EQ(significantDigits(0, 3).digits, "000");
    EXPECT_EQ(significantDigits(0, 3).pointPosition, 1);
    EXPECT_EQ(significantDigits(9.9996, 4).digits, "1000");
    EXPECT_EQ(significantDigits(9.9996, 4).pointPosition, 2);
}

TEST(DecimalTextTest, DecimalValueIsTheNearestDouble) {
    const CLibrary c;
    for (const double value : doublesOfEverySize(5'000)) {
        if (std::fabs(value) < std::numeric_limits<double>::min()) {
            continue;  // a subnormal is out of range
        }
        // The short formats, such as "%.3e", name a different number from the one printed, so the
        // result is compared with what strtod reads from the same text and not with the value
        // itself.
        for (const char* format : {"%.17g", "%.16e", "%.3e", "%.25e", "%.40g"}) {
            const std::string text = c.print(format, value);
            const std::optional<double> read = decimalValue(text);
            ASSERT_TRUE(read.has_value()) << text;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*read),
                      std::bit_cast<std::uint64_t>(c.read(text)))
                << text;
        }
    }
    for (const double value : doublesOfEverydaySize(5'000)) {
        const std::string text = c.print("%.3f", value);
        ASSERT_EQ(decimalValue(text), c.read(text)) << text;
    }
}

TEST(DecimalTextTest, DecimalValueReadsOnlyDecimalNumbers) {
    // More digits than any double needs, the last ones still tipping the rounding.
    const std::string manyOnes = std::string(900, '1') + "e-899";
    // The first group must be read and the second refused. A value beyond the largest double or
    // below the smallest normal one gives nullopt, not infinity or zero, even when the exponent
    // itself is too long for an integer. The number must fill the whole text, so a blank, a comma
    // or a second point refuses it.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0.0},
        {"-0", -0.0},
        {"+7", 7.0},
        {"2500.5", 2500.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {"12e+02", 1200.0},
        {"000000000000000000000000000012", 12.0},
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {manyOnes.c_str(), 1.1111111111111112},
        {"1e99999999999999999999", std::nullopt},
        {"1e-99999999999999999", std::nullopt},
        {"1e309", std::nullopt},
        {"1e-310", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5.", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"--1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimalValue(c.text), c.value) << '"' << c.text << '"';
    }
    // The loop can't see this sign, because -0.0 == 0.0 is true.
    EXPECT_TRUE(std::signbit(*decimalValue("-0")));
}

}  // namespace
}  // namespace platform
