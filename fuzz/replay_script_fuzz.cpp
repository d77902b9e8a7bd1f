// libFuzzer target: the bytes as a script of mecanografia-replay.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "replay_script_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto broken = fuzz_checks::checkReplayScript({reinterpret_cast<const char*>(data), size});
    if (broken) {
        std::fprintf(stderr, "replay script: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
