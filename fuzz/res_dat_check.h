#pragma once
// What must hold for any bytes that "res.dat" may contain, checked by the fuzz target and by
// the test that replays its corpus and the inputs of the faults it found.

#include <optional>
#include <string>
#include <string_view>

namespace fuzz_checks {

// Reads the bytes as "res.dat" the way the high-score table does and offers it a score that
// does not enter and one that does, also with the rewrite failing. Gives what went wrong, or
// nothing when every rule held.
std::optional<std::string> checkHighScoreFile(std::string_view bytes);

}  // namespace fuzz_checks
