#pragma once
// The item reader of sequential text files: numbers and strings separated by commas and lines.
//  - Blanks before an item are skipped (before a number, line breaks too).
//  - A number item ends at a blank, a comma or a CR; a text that is not a decimal number is 0.
//  - A string item that begins with a double quote runs to the next double quote, which is not
//    part of it; otherwise it runs to the next comma or CR, its line feeds are dropped and its
//    trailing blanks removed.
//  - After an item, blanks are skipped, then one comma, or one CR with the LF right after it, is
//    consumed; any other character is left for the next item.
//  - A byte 26 counts as the end of the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ItemReader {
  public:
    explicit ItemReader(std::string bytes);

    // True when no further item begins: only blanks and line breaks are left before the end.
    bool atEnd() const;
    // Nothing when no item begins before the end of the file.
    std::optional<double> readNumber();
    std::optional<std::string> readString();

  private:
    bool endAt(std::size_t position) const;
    void skipBlanks();
    void skipSeparator();

    std::string bytes_;
    std::size_t end_ = 0;  // the first byte 26, or the size
    std::size_t position_ = 0;
};

// A decimal number as a score item holds it; anything else, or a value that no single-precision
// number holds, is 0. The same whatever the system's locale.
double parseDecimal(std::string_view text);

}  // namespace platform
