#pragma once
// What a lesson's and a practice's lines are asked to be, and the lines themselves: the same
// request and seed always give the same lines.

#include <cstdint>
#include <string>
#include <vector>

#include "course/practice_lines.h"

namespace course {

// The lesson's keys and all earlier ones allowed, its new keys in every line and favoured, and
// the learner's weak spots among the allowed keys favoured too. The lines grow a little longer
// lesson by lesson.
LineRequest lessonRequest(int number, const std::vector<Target>& weakSpots);

// The keys to practise favoured and wanted in every line, among the keys of the lessons up to
// `reached` and the keys to practise themselves.
LineRequest practiceRequest(int reached, std::string_view keys,
                            const std::vector<Target>& weakSpots);

std::vector<std::string> makeLines(const LineRequest& request, std::uint64_t seed, int count);

// What a round's lines are drawn from: the round (a lesson's number, or 0 for a practice) and how
// many lines of the course the history held before it. The next round gets new lines, and the
// same history gives the same ones again, so that a replay of the same keys types them.
std::uint64_t roundSeed(int round, std::size_t courseLinesBefore);

}  // namespace course
