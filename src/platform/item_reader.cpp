#include "platform/item_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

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
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // Only digits, a point, a sign and an exponent make a decimal number; this keeps out the
    // "inf" and "nan" that the conversion would otherwise accept.
    if (text.empty() || text.find_first_not_of("0123456789.+-eE") != std::string_view::npos) {
        return 0;
    }
    // A second sign is not part of a number. strtod reads as the C locale says, which the
    // program never changes; not every standard library the game is built with converts
    // floating-point text with from_chars.
    if (text.front() == '+') {
        return 0;
    }
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(terminated.c_str(), &end);
    if (errno == ERANGE || end != terminated.c_str() + terminated.size() || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max()) {
        return 0;
    }
    return value;
}

}  // namespace platform
