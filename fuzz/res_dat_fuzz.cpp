// libFuzzer target: the bytes as the high-score file "res.dat".

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "res_dat_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto broken =
        fuzz_checks::checkHighScoreFile({reinterpret_cast<const char*>(data), size});
    if (broken) {
        std::fprintf(stderr, "res.dat: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
