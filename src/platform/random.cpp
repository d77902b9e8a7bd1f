#include "platform/random.h"

#include <bit>
#include <cstring>

namespace platform {

// A permuted congruential generator (PCG32): small, fast and of good quality.
namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void RandomSource::seed(double clockValue) {
    // The value's bits, as bit_cast gives them; memcpy, since not every standard library the
    // game is built with has bit_cast.
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof clockValue);
    std::memcpy(&bits, &clockValue, sizeof bits);
    state_ = bits + kIncrement;
    next();
}

float RandomSource::next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    const std::uint32_t value = std::rotr(xorShifted, static_cast<int>(rotation));
    // The top 24 bits give every float in [0, 1) that is a multiple of 2^-24; never 1.
    return static_cast<float>(value >> 8U) * (1.0F / 16777216.0F);
}

}  // namespace platform
