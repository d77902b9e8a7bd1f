#pragma once
// Binary floating-point numbers to decimal text and back, exactly and with a decimal point
// whatever the system's locale says: the scores file, the history, the logs and the screens are
// the same on every system. Nothing here reads the C library's locale.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A positive number as decimal digits: value = 0.digits x 10^pointPosition, i.e. pointPosition
// is how many digits stand before the decimal point (zero or less for a fraction below 0.1).
struct DecimalDigits {
    std::string digits;
    int pointPosition = 0;
};

// The first `count` significant digits of a finite magnitude, the last one rounded half to
// even from the exact binary value, as printf's "%.*e" rounds; zero is `count` zeros with the
// point after the first.
DecimalDigits significantDigits(double magnitude, int count);

// As printf's "%.*f" writes in the C locale: a "-" for a negative value, the digits, and
// `decimals` places after a point.
std::string fixedText(double value, int decimals);

// As printf's "%g" writes in the C locale: six significant digits without trailing zeros, in
// the scaled form "d.ddddde+XX" for an exponent below -4 or above 5.
std::string shortText(double value);

// The number that a decimal text stands for, rounded to the nearest double: a sign, digits with
// at most one point among them, and an exponent "e" or "E" with a sign and digits, as the C
// locale writes them. Nothing for any other text, or for a value beyond the normal doubles.
std::optional<double> decimalValue(std::string_view text);

}  // namespace platform
