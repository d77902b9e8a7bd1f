#pragma once
// What must hold for any bytes that "res.dat" may contain, checked by the fuzz target and by
// the test that replays its corpus and the inputs of the faults it found.

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz_checks {

inline constexpr int kHighScoreEntries = 5;

struct HighScoreEntry {
    float score = 0;
    std::string name;
};
using HighScoreEntries = std::array<HighScoreEntry, kHighScoreEntries>;

// A rule of the file, its reader or the table that did not hold.
class BrokenRule : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The five entries as the table reads them: in file order, and whatever is missing stays
// score 0 with an empty name. Throws BrokenRule when an item that begins cannot be read or
// a score is out of the single-precision range.
HighScoreEntries readHighScoreEntries(std::string_view bytes);

// A name as a line of the file holds it: the line has no escapes, so a double quote, a line
// break or an end-of-file byte is left out.
std::string nameAsWritten(std::string_view name);

// Reads the bytes as "res.dat" the way the high-score table does and offers it a score that
// does not enter and one that does, also with the rewrite failing. Gives what went wrong, or
// nothing when every rule held.
std::optional<std::string> checkHighScoreFile(std::string_view bytes);

}  // namespace fuzz_checks
