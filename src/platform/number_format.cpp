#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/decimal_text.h"

namespace platform {

namespace {

std::string exponentText(int exponent) {
    std::string text = exponent < 0 ? "-" : "+";
    const std::string digits = std::to_string(std::abs(exponent));
    return text + (digits.size() < 2 ? "0" : "") + digits;
}

// Rounds |value| half away from zero to `decimals` places and returns the digits before and
// after the point. The value is read through its first 15 significant digits, so a number
// written as 123.45 rounds as the decimal 123.45 and not as its slightly smaller binary value.
struct FixedDigits {
    std::string whole;  // no leading zeros; empty for a value below 1
    std::string fraction;
    bool isZero = true;
};

FixedDigits roundToDecimals(double magnitude, int decimals) {
    DecimalDigits decimal = significantDigits(magnitude, 15);
    std::string all = decimal.digits;
    int point = decimal.pointPosition;
    if (point <= 0) {
        all.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    const std::size_t kept = static_cast<std::size_t>(point + decimals);
    if (all.size() <= kept) {
        all.append(kept + 1 - all.size(), '0');
    }
    const bool roundUp = all[kept] >= '5';
    all.resize(kept);
    if (roundUp) {
        std::size_t i = kept;
        while (i > 0 && all[i - 1] == '9') {
            all[--i] = '0';
        }
        if (i == 0) {
            all.insert(all.begin(), '1');
            ++point;
        } else {
            ++all[i - 1];
        }
    }
    FixedDigits fixed;
    fixed.whole = all.substr(0, static_cast<std::size_t>(point));
    fixed.fraction = all.substr(static_cast<std::size_t>(point));
    fixed.whole.erase(0, std::min(fixed.whole.find_first_not_of('0'), fixed.whole.size()));
    fixed.isZero = all.find_first_not_of('0') == std::string::npos;
    return fixed;
}

}  // namespace

std::string numberToText(double value) {
    const std::string sign = value < 0 ? "-" : " ";
    if (value == 0) {
        return " 0";
    }
    // Seven significant digits, as a single-precision number prints.
    constexpr int kSignificant = 7;
    DecimalDigits decimal = significantDigits(std::fabs(value), kSignificant);
    std::string& digits = decimal.digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    const int point = decimal.pointPosition;
    const int digitCount = static_cast<int>(digits.size());

    // The plain form is used while it needs no more than seven digits, leading zeros after the
    // point included; otherwise the scaled form "d.dddddE+xx" says the same more accurately.
    const int plainWidth = point > 0 ? std::max(point, digitCount) : digitCount - point;
    if (plainWidth > kSignificant) {
        std::string mantissa = digits.substr(0, 1);
        if (digitCount > 1) {
            mantissa += "." + digits.substr(1);
        }
        return sign + mantissa + "E" + exponentText(point - 1);
    }
    if (point <= 0) {
        return sign + "." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    }
    if (point >= digitCount) {
        return sign + digits + std::string(static_cast<std::size_t>(point - digitCount), '0');
    }
    return sign + digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

std::string formatPicture(std::string_view picture, double value) {
    const std::size_t width = picture.size();
    const std::size_t pointAt = picture.find('.');
    const bool hasPoint = pointAt != std::string_view::npos;
    const int decimals = hasPoint ? static_cast<int>(width - pointAt - 1) : 0;

    const FixedDigits fixed = roundToDecimals(std::fabs(value), decimals);
    std::string body = fixed.whole;
    if (hasPoint) {
        body += "." + fixed.fraction;
    }
    if (value < 0 && !fixed.isZero) {
        body.insert(0, "-");
    }
    // A value below 1 gets its zero before the point when the field has room for it.
    if (fixed.whole.empty() && body.size() < width) {
        body.insert(body.size() - (hasPoint ? fixed.fraction.size() + 1 : 0), "0");
    }
    if (body.size() > width) {
        return "%" + body;
    }
    return std::string(width - body.size(), ' ') + body;
}

}  // namespace platform
