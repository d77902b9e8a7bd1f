/*
 * Moves one position through a file's bytes and hands out numbers and strings in the order the
 * caller asks for them. Each read skips what precedes its item, takes it and consumes one
 * separator, so the next read starts at the following item. With 12,"AB" and CR LF, readNumber
 * gives 12 and stops at the quote; readString then gives AB and stops after the line feed.
 */
#include "platform/item_reader.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/decimal_text.h"

namespace platform {

namespace {
constexpr char kEndOfFile = 26;
constexpr char kBlank = ' ';
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kComma = ',';
constexpr char kQuote = '"';
}  // namespace

ItemReader::ItemReader(std::string bytes) : bytes_(std::move(bytes)) {
    end_ = bytes_.find(kEndOfFile);
    if (end_ == std::string::npos) {
        end_ = bytes_.size();
    }
}

bool ItemReader::endAt(std::size_t position) const {
    return position >= end_;
}

// Looks ahead on a copy of the position: line breaks consumed here would be lost to readString,
// which reads an empty line as an empty string.
bool ItemReader::atEnd() const {
    std::size_t position = position_;
    while (!endAt(position) &&
           (bytes_[position] == kBlank || bytes_[position] == kCr || bytes_[position] == kLf)) {
        ++position;
    }
    return endAt(position);
}

void ItemReader::skipBlanks() {
    while (!endAt(position_) && bytes_[position_] == kBlank) {
        ++position_;
    }
}

void ItemReader::skipSeparator() {
    skipBlanks();
    if (endAt(position_)) {
        return;
    }
    if (bytes_[position_] == kComma) {
        ++position_;
    } else if (bytes_[position_] == kCr && !endAt(position_ + 1) && bytes_[position_ + 1] == kLf) {
        position_ += 2;
    }
}

std::optional<double> ItemReader::readNumber() {
    // A number never holds a line break, so the breaks of empty lines before it are skipped too.
    while (!endAt(position_) &&
           (bytes_[position_] == kBlank || bytes_[position_] == kCr || bytes_[position_] == kLf)) {
        ++position_;
    }
    if (endAt(position_)) {
        return std::nullopt;
    }
    const std::size_t start = position_;
    // A line feed alone does not end a number, so 1, LF, 2 is one text and gives 0.
    while (!endAt(position_) && bytes_[position_] != kBlank && bytes_[position_] != kComma &&
           bytes_[position_] != kCr) {
        ++position_;
    }
    const double value = parseDecimal(std::string_view(bytes_).substr(start, position_ - start));
    skipSeparator();
    return value;
}

std::optional<std::string> ItemReader::readString() {
    skipBlanks();
    if (endAt(position_)) {
        return std::nullopt;
    }
    std::string text;
    if (bytes_[position_] == kQuote) {
        ++position_;
        while (!endAt(position_) && bytes_[position_] != kQuote) {
            text += bytes_[position_++];
        }
        if (!endAt(position_)) {
            ++position_;  // the closing quote
        }
    } else {
        // An empty item is a valid result: at a comma the loop takes nothing and the text is "",
        // unlike nullopt at the end.
        while (!endAt(position_) && bytes_[position_] != kComma && bytes_[position_] != kCr) {
            if (bytes_[position_] != kLf) {
                text += bytes_[position_];
            }
            ++position_;
        }
        while (!text.empty() && text.back() == kBlank) {
            text.pop_back();
        }
    }
    skipSeparator();
    return text;
}

double parseDecimal(std::string_view text) {
    // A "+" may stand before the number's own sign, but not a second one.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // decimalValue accepts a sign itself, so without this check "++5" would give 5; "+-5" still
    // gives -5.
    if (text.starts_with('+')) {
        return 0;
    }
    const std::optional<double> value = decimalValue(text);
    // The magnitude is compared, so 1e39 and -1e39 both give 0.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
        return 0;
    }
    return *value;
}

}  // namespace platform
