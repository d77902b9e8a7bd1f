#pragma once
// What must hold for any bytes given to mecanografia-replay as its script, checked by the fuzz
// target and by the test that replays its corpus and the inputs of the faults it found.

#include <optional>
#include <string>
#include <string_view>

namespace fuzz_checks {

// Parses the bytes as a replay script: either they are refused with a ScriptError that names
// a line of the text, or they give a timeline the replay can run. Gives what went wrong, or
// nothing when every rule held.
std::optional<std::string> checkReplayScript(std::string_view bytes);

}  // namespace fuzz_checks
