#pragma once
// Whole numbers of any size, with the few operations that turn binary floating-point numbers
// into decimal text and back exactly.

#include <cstdint>
#include <vector>

namespace platform {

class BigNumber {
  public:
    explicit BigNumber(std::uint64_t value = 0);

    void multiply(std::uint32_t factor);
    void add(std::uint32_t addend);
    void multiplyByPowerOfTen(int exponent);  // exponent >= 0
    void shiftLeft(int bits);                 // bits >= 0
    // Takes away a number no larger than this one.
    void subtract(const BigNumber& smaller);
    // The number of bits from the highest set one down; 0 for zero.
    int bitLength() const;

    // Negative, zero or positive as a is smaller than, equal to or larger than b.
    friend int compare(const BigNumber& a, const BigNumber& b);

  private:
    void trim();

    std::vector<std::uint32_t> words_;  // lowest first, with no zero word at the top
};

}  // namespace platform
