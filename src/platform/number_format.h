#pragma once
// The number forms of the screen's print service.

#include <string>
#include <string_view>

namespace platform {

// Number-to-text: a blank (or "-" when negative), then the digits, at most 7 significant,
// with a decimal point only for a fraction; no trailing blank. Examples: " 7", "-12", " 12.5".
std::string numberToText(double value);

// A number through a picture of "#" and at most one ".": right-aligned in a field as wide as the
// picture, rounded to its decimals; a number too wide comes whole after a "%".
std::string formatPicture(std::string_view picture, double value);

}  // namespace platform
