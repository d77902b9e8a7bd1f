#include "platform/decimal_text.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/big_number.h"

namespace platform {

namespace {

// Any double's halfway point between two neighbours has fewer significant digits than this, so
// digits past it only ever tip a number over such a point, which one nonzero digit does alike.
constexpr std::size_t kMostSignificantDigits = 800;
// Past these decimal exponents no number is a normal double; the exponent's own digits stop
// counting there too.
constexpr int kMostDecimalExponent = 310;
constexpr int kMostExponentRead = 100'000;

constexpr int kMantissaBits = std::numeric_limits<double>::digits;

using Wide = unsigned __int128;

// A finite positive magnitude as mantissa x 2^exponent, the mantissa a whole number of
// kMantissaBits bits.
struct BinaryParts {
    std::uint64_t mantissa;
    int exponent;
};

BinaryParts binaryPartsOf(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits)),
            exponent - kMantissaBits};
}

// 10^count, exact up to 10^38.
Wide powerOfTen(int count) {
    Wide power = 1;
    for (int step = 0; step < count; ++step) {
        power *= 10;
    }
    return power;
}

std::string decimalOf(Wide value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// quotient rounded half to even, given what is left over the divisor.
Wide roundedHalfToEven(Wide quotient, Wide remainder, Wide divisor) {
    const Wide twice = remainder << 1;
    const bool past = twice > divisor || (twice == divisor && quotient % 2 == 1);
    return quotient + (past ? 1 : 0);
}

// The same rounding as roundedDigits below, in 128-bit integers, for the magnitudes and places
// that fit them: every figure the game shows or writes. Nothing for the others.
std::optional<std::string> quickRoundedDigits(double magnitude, int place) {
    constexpr int kWideBits = 128;
    constexpr int kMostPower = 19;  // 10^19 < 2^64, so a 53-bit mantissa times it fits
    if (place > kMostPower || place < -kMostPower) {
        return std::nullopt;
    }
    const auto [mantissa, binaryExponent] = binaryPartsOf(magnitude);
    const Wide power = powerOfTen(place < 0 ? -place : place);
    // magnitude / 10^place = numerator / denominator, both whole.
    Wide numerator = mantissa;
    Wide denominator = 1;
    if (place < 0) {
        numerator *= power;
    } else {
        denominator = power;
    }
    if (binaryExponent > 0) {
        if (binaryExponent >= kWideBits - 1 || numerator >> (kWideBits - 1 - binaryExponent) != 0) {
            return std::nullopt;
        }
        numerator <<= binaryExponent;
    } else if (binaryExponent < 0) {
        if (-binaryExponent >= kWideBits - 1 ||
            denominator >> (kWideBits - 1 + binaryExponent) != 0) {
            return std::nullopt;
        }
        denominator <<= -binaryExponent;
    }
    return decimalOf(
        roundedHalfToEven(numerator / denominator, numerator % denominator, denominator));
}

// round(magnitude / 10^place) in decimal digits, exactly: half to even, "0" when it rounds to
// nothing.
std::string roundedDigits(double magnitude, int place) {
    if (std::optional<std::string> quick = quickRoundedDigits(magnitude, place)) {
        return std::move(*quick);
    }
    const auto [mantissa, binaryExponent] = binaryPartsOf(magnitude);
    BigNumber numerator(mantissa);
    BigNumber denominator(1);
    if (binaryExponent > 0) {
        numerator.shiftLeft(binaryExponent);
    } else {
        denominator.shiftLeft(-binaryExponent);
    }
    if (place < 0) {
        numerator.multiplyByPowerOfTen(-place);
    } else {
        denominator.multiplyByPowerOfTen(place);
    }

    // Long division by the denominator times the power of ten under the quotient's first digit.
    BigNumber divisor = denominator;
    int quotientDigits = 1;
    for (;;) {
        BigNumber larger = divisor;
        larger.multiply(10);
        if (compare(larger, numerator) > 0) {
            break;
        }
        divisor = larger;
        ++quotientDigits;
    }
    std::string digits;
    for (int i = 0; i < quotientDigits; ++i) {
        if (i > 0) {
            numerator.multiply(10);
        }
        char digit = '0';
        while (compare(numerator, divisor) >= 0) {
            numerator.subtract(divisor);
            ++digit;
        }
        digits += digit;
    }
    // What is left, over the divisor, is the fraction dropped.
    numerator.shiftLeft(1);
    const int half = compare(numerator, divisor);
    if (half > 0 || (half == 0 && (digits.back() - '0') % 2 == 1)) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    return digits;
}

// What printf writes for a number without digits.
std::optional<std::string> nonFiniteText(double value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    return std::nullopt;
}

std::string twoDigitExponent(int exponent) {
    const int size = std::abs(exponent);
    return std::string(exponent < 0 ? "-" : "+") + (size < 10 ? "0" : "") + std::to_string(size);
}

}  // namespace

DecimalDigits significantDigits(double magnitude, int count) {
    if (magnitude == 0) {
        return {std::string(static_cast<std::size_t>(count), '0'), 1};
    }
    // The estimate of the leading digit's place is off by one at most, near a power of ten.
    int leading = static_cast<int>(std::floor(std::log10(magnitude)));
    std::string digits = roundedDigits(magnitude, leading - count + 1);
    if (digits.size() != static_cast<std::size_t>(count)) {
        leading += digits.size() > static_cast<std::size_t>(count) ? 1 : -1;
        digits = roundedDigits(magnitude, leading - count + 1);
    }
    return {digits, leading + 1};
}

std::string fixedText(double value, int decimals) {
    if (const std::optional<std::string> text = nonFiniteText(value)) {
        return *text;
    }
    std::string digits = roundedDigits(std::fabs(value), -decimals);
    const std::size_t fraction = static_cast<std::size_t>(decimals);
    if (digits.size() <= fraction) {
        digits.insert(0, fraction + 1 - digits.size(), '0');
    }
    if (fraction > 0) {
        digits.insert(digits.size() - fraction, ".");
    }
    return (std::signbit(value) ? "-" : "") + digits;
}

std::string shortText(double value) {
    if (const std::optional<std::string> text = nonFiniteText(value)) {
        return *text;
    }
    constexpr int kSignificant = 6;
    const DecimalDigits decimal = significantDigits(std::fabs(value), kSignificant);
    const int exponent = value == 0 ? 0 : decimal.pointPosition - 1;
    std::string text = exponent >= -4 && exponent < kSignificant
                           ? fixedText(std::fabs(value), kSignificant - 1 - exponent)
                           : decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (exponent < -4 || exponent >= kSignificant) {
        text += "e" + twoDigitExponent(exponent);
    }
    return (std::signbit(value) ? "-" : "") + text;
}

namespace {

// Up to 15 digits are a whole number that a double holds exactly, and so are the powers of ten
// up to 10^22: one multiplication or division of the two is then rounded once, to the nearest
// double, which is the value itself. The files' figures ("17.40", "9000", "-3") all take this
// way, and never the long division of the general case; any other text is left to it.
std::optional<double> quickDecimalValue(std::string_view text) {
    constexpr int kExactDigits = 15;
    constexpr int kExactPowers = 22;
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        ++at;
    }
    double whole = 0;
    int significant = 0;
    int decimals = 0;
    bool anyDigit = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        anyDigit = true;
        decimals += point ? 1 : 0;
        if (significant > 0 || c != '0') {
            if (++significant > kExactDigits) {
                return std::nullopt;
            }
            whole = whole * 10 + (c - '0');
        }
    }
    if (!anyDigit || decimals > kExactPowers) {
        return std::nullopt;
    }
    // Every power of ten up to 10^22 is a double exactly.
    const double value = whole / static_cast<double>(powerOfTen(decimals));
    return negative ? -value : value;
}

}  // namespace

std::optional<double> decimalValue(std::string_view text) {
    if (const std::optional<double> quick = quickDecimalValue(text)) {
        return quick;
    }
    std::size_t at = 0;
    const auto digitAt = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        ++at;
    }
    std::string digits;
    int exponent = 0;
    bool anyDigit = false;
    for (; digitAt(at); ++at) {
        digits += text[at];
        anyDigit = true;
    }
    if (at < text.size() && text[at] == '.') {
        for (++at; digitAt(at); ++at) {
            digits += text[at];
            anyDigit = true;
            --exponent;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponentAt = at + 1;
        const bool negativeExponent = exponentAt < text.size() && text[exponentAt] == '-';
        if (exponentAt < text.size() && (text[exponentAt] == '-' || text[exponentAt] == '+')) {
            ++exponentAt;
        }
        if (!digitAt(exponentAt)) {
            return std::nullopt;
        }
        int written = 0;
        for (at = exponentAt; digitAt(at); ++at) {
            written = std::min(kMostExponentRead, written * 10 + (text[at] - '0'));
        }
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size()) {
        return std::nullopt;
    }

    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) {
        return negative ? -0.0 : 0.0;
    }
    if (digits.size() > kMostSignificantDigits) {
        const bool dropped =
            digits.find_first_not_of('0', kMostSignificantDigits) != std::string::npos;
        exponent += static_cast<int>(digits.size() - kMostSignificantDigits);
        digits.resize(kMostSignificantDigits);
        if (dropped) {
            digits += '1';
            --exponent;
        }
    }
    const int leading = static_cast<int>(digits.size()) + exponent;
    if (leading > kMostDecimalExponent || leading < -kMostDecimalExponent) {
        return std::nullopt;
    }

    BigNumber numerator(0);
    for (const char digit : digits) {
        numerator.multiply(10);
        numerator.add(static_cast<std::uint32_t>(digit - '0'));
    }
    BigNumber denominator(1);
    if (exponent > 0) {
        numerator.multiplyByPowerOfTen(exponent);
    } else {
        denominator.multiplyByPowerOfTen(-exponent);
    }
    // Scaled by a power of two to between 1 and 2, the quotient's bits are the mantissa's.
    int power = numerator.bitLength() - denominator.bitLength();
    if (power > 0) {
        denominator.shiftLeft(power);
    } else {
        numerator.shiftLeft(-power);
    }
    if (compare(numerator, denominator) < 0) {
        numerator.shiftLeft(1);
        --power;
    }
    std::uint64_t mantissa = 0;
    for (int bit = 0; bit < kMantissaBits; ++bit) {
        mantissa <<= 1;
        if (compare(numerator, denominator) >= 0) {
            numerator.subtract(denominator);
            mantissa |= 1;
        }
        numerator.shiftLeft(1);
    }
    const int half = compare(numerator, denominator);
    if (half > 0 || (half == 0 && mantissa % 2 == 1)) {
        ++mantissa;
        if (mantissa == std::uint64_t{1} << kMantissaBits) {
            mantissa >>= 1;
            ++power;
        }
    }
    if (power > std::numeric_limits<double>::max_exponent - 1 ||
        power < std::numeric_limits<double>::min_exponent - 1) {
        return std::nullopt;
    }
    const double magnitude = std::ldexp(static_cast<double>(mantissa), power - kMantissaBits + 1);
    return negative ? -magnitude : magnitude;
}

}  // namespace platform
