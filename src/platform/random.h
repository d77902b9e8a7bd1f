#pragma once
// The random source: uniform single-precision values in [0, 1), seeded with a clock value.

#include <cstdint>

namespace platform {

class RandomSource {
  public:
    void seed(double clockValue);
    // Uniform in [0, 1); never 1.
    float next();

  private:
    std::uint64_t state_ = 0x853C49E6748FEA9BULL;
};

}  // namespace platform
