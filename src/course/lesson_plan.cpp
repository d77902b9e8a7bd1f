/*
 * Builds the request for a lesson or a practice and turns it into lines. lessonRequest() and
 * practiceRequest() say what is wanted, roundSeed() varies it from round to round, and makeLines()
 * brings both together, with a seed of its own for each line. No state is kept between calls.
 */
#include "course/lesson_plan.h"

#include "course/lessons.h"

namespace course {

namespace {

// LineMaker adds a target's weight to 1 for each time a word holds it, up to twice: a new key
// found once makes a word weigh 4 times as much, found twice 7 times.
constexpr double kNewKeyWeight = 3;
constexpr double kPractisedKeyWeight = 4;

std::string withSpace(std::string keys) {
    if (keys.find(' ') == std::string::npos) {
        keys += ' ';
    }
    return keys;
}

}  // namespace

LineRequest lessonRequest(int number, const std::vector<Target>& weakSpots) {
    LineRequest request;
    request.allowed = withSpace(keysThrough(number));
    request.required = std::string(lesson(number).newKeys);
    // Only what words hold can favour a word: the capitals and the signs are asked of the
    // lines instead.
    for (char key : lesson(number).newKeys) {
        if (key != ' ' && isWordLetter(key)) {
            request.targets.push_back({std::string(1, key), kNewKeyWeight});
        }
    }
    request.targets.insert(request.targets.end(), weakSpots.begin(), weakSpots.end());
    // 32 columns for lesson 1, 70 for lesson 20; LineMaker clamps the figure to its own range.
    request.columns = 30 + 2 * number;
    return request;
}

LineRequest practiceRequest(int reached, std::string_view keys,
                            const std::vector<Target>& weakSpots) {
    LineRequest request;
    request.allowed = withSpace(keysThrough(reached) + std::string(keys));
    request.required = std::string(keys);
    for (char key : keys) {
        if (isWordLetter(key)) {
            request.targets.push_back({std::string(1, key), kPractisedKeyWeight});
        }
    }
    request.targets.insert(request.targets.end(), weakSpots.begin(), weakSpots.end());
    request.columns = 50;
    return request;
}

std::uint64_t roundSeed(int round, std::size_t courseLinesBefore) {
    // The round fills the low byte, so 4 lines before round 3 give 4 * 256 + 3 = 1027. The
    // multiplier is odd, so different values keep different seeds.
    return (static_cast<std::uint64_t>(courseLinesBefore) << 8 |
            static_cast<std::uint64_t>(round)) *
           0x9E3779B97F4A7C15ULL;
}

std::vector<std::string> makeLines(const LineRequest& request, std::uint64_t seed, int count) {
    const LineMaker maker(request);
    std::vector<std::string> lines;
    for (int at = 0; at < count && !maker.empty(); ++at) {
        lines.push_back(maker.line(seed + static_cast<std::uint64_t>(at) * 0x2545F4914F6CDD1DULL));
    }
    return lines;
}

}  // namespace course
