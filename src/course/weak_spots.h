#pragma once
// The learner's weakest keys and letter pairs, from the history: what the course's lines lean
// towards in the later lessons and in practice.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "course/practice_lines.h"
#include "progress/history_record.h"

namespace course {

// A key or pair is weighed once it was wanted this many times and missed at least once.
inline constexpr int kAttemptsToWeigh = 5;

// The keys and the letter pairs, among the allowed characters, missed most often for how often
// they were wanted: at most `mostKeys` keys and `mostPairs` pairs, the worst first. A miss is
// placed at the first character of the text, from the one before, that it could have been: the
// cursor never goes back.
std::vector<Target> weakSpots(const std::vector<progress::HistoryRecord>& records,
                              const std::array<std::string, 33>& phrases, std::string_view allowed,
                              std::size_t mostKeys, std::size_t mostPairs);

}  // namespace course
