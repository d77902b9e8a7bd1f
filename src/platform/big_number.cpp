/*
 * Does exact arithmetic on whole numbers held as 32-bit words, changing them in place.
 * Multiplying, adding and subtracting work in 64 bits, so that a carry or borrow passes on to the
 * next word. Each operation leaves a nonzero top word, zero being the empty vector, and bitLength
 * and compare rely on that.
 */
#include "platform/big_number.h"

#include <algorithm>
#include <bit>

namespace platform {

BigNumber::BigNumber(std::uint64_t value)
    : words_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)} {
    trim();
}

void BigNumber::trim() {
    while (!words_.empty() && words_.back() == 0) {
        words_.pop_back();
    }
}

void BigNumber::multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64.
        const std::uint64_t product = std::uint64_t{word} * factor + carry;
        word = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        words_.push_back(static_cast<std::uint32_t>(carry));
    }
    // Only a factor of 0 leaves zero words here.
    trim();
}

void BigNumber::add(std::uint32_t addend) {
    std::uint64_t carry = addend;
    // Stops as soon as nothing is carried, so adding 0 to zero keeps the vector empty.
    for (std::size_t i = 0; carry != 0; ++i) {
        if (i == words_.size()) {
            words_.push_back(0);
        }
        const std::uint64_t sum = std::uint64_t{words_[i]} + carry;
        words_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
}

void BigNumber::multiplyByPowerOfTen(int exponent) {
    // The largest power of ten that fits in a 32-bit factor; 10^20 takes two of these and then
    // 100.
    constexpr std::uint32_t kBillion = 1'000'000'000;
    for (; exponent >= 9; exponent -= 9) {
        multiply(kBillion);
    }
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) {
        rest *= 10;
    }
    multiply(rest);
}

void BigNumber::shiftLeft(int bits) {
    // Zero must stay empty: the words inserted below would be zeros at the top.
    if (words_.empty()) {
        return;
    }
    words_.insert(words_.begin(), static_cast<std::size_t>(bits / 32), 0);
    const int within = bits % 32;
    // A shift by whole words ends here, since shifting a 32-bit word right by 32 is undefined.
    if (within == 0) {
        return;
    }
    std::uint32_t carried = 0;
    for (std::uint32_t& word : words_) {
        const std::uint32_t next = word >> (32 - within);
        word = word << within | carried;
        carried = next;
    }
    if (carried != 0) {
        words_.push_back(carried);
    }
}

void BigNumber::subtract(const BigNumber& smaller) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        std::int64_t difference =
            std::int64_t{words_[i]} - borrow - (i < smaller.words_.size() ? smaller.words_[i] : 0);
        borrow = difference < 0 ? 1 : 0;
        // A borrow adds 2^32 back: 0 - 1 stores 0xFFFFFFFF and takes one from the next word.
        words_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
}

int BigNumber::bitLength() const {
    if (words_.empty()) {
        return 0;
    }
    // 2^32 has two words, the top one with 31 leading zeros: 64 - 31 = 33.
    return static_cast<int>(32 * words_.size()) - std::countl_zero(words_.back());
}

int compare(const BigNumber& a, const BigNumber& b) {
    if (a.words_.size() != b.words_.size()) {
        return a.words_.size() < b.words_.size() ? -1 : 1;
    }
    // With equal sizes, the highest word that differs decides.
    const auto differ = std::mismatch(a.words_.rbegin(), a.words_.rend(), b.words_.rbegin());
    if (differ.first == a.words_.rend()) {
        return 0;
    }
    return *differ.first < *differ.second ? -1 : 1;
}

}  // namespace platform
