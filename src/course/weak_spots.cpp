/*
 * Turns the typing history into a short list of targets for the line maker. weakSpots has
 * countRecord add each phrase record to one shared table of attempts and misses, for single keys
 * and for letter pairs. It then keeps the entries that are allowed and have enough attempts, sorts
 * them by their share of misses and cuts each list to its limit. Keys come before pairs in the
 * result, which is empty when nothing qualifies.
 */
#include "course/weak_spots.h"

#include <algorithm>
#include <vector>

#include "progress/progress_summary.h"

namespace course {

namespace {

struct Figures {
    int attempts = 0;
    int misses = 0;
};

// A plain char may be signed, so an accented letter's code above 127 could become a negative index
// without this cast.
std::size_t codeOf(char character) {
    return static_cast<unsigned char>(character);
}

// Every key by its byte, every pair by its two: a history of thousands of records counts tens
// of thousands of pairs, which a table takes at once.
struct Counts {
    std::array<Figures, 256> keys{};
    std::vector<Figures> pairs = std::vector<Figures>(256 * 256);

    // `second` is the place of the pair's second character and must be at least 1. The pair "as"
    // (97, 115) lands at 97 * 256 + 115 = 24947.
    Figures& pair(const std::string& text, std::size_t second) {
        return pairs[codeOf(text[second - 1]) * 256 + codeOf(text[second])];
    }
};

// Counts the characters typed right first, then each miss as one more attempt. With "casa", 4
// correct and "ss" in `expected`, the key s gets 3 attempts and 2 misses, and so does the pair
// "as".
void countRecord(const progress::HistoryRecord& record, const std::string& text, Counts& counts) {
    const std::size_t right = std::min(text.size(), static_cast<std::size_t>(record.correct));
    for (std::size_t at = 0; at < right; ++at) {
        ++counts.keys[codeOf(text[at])].attempts;
        if (at > 0) {
            ++counts.pair(text, at).attempts;
        }
    }
    std::size_t from = 0;
    for (const char wanted : record.expected) {
        ++counts.keys[codeOf(wanted)].attempts;
        ++counts.keys[codeOf(wanted)].misses;
        const std::size_t at = text.find(wanted, from);
        // A character not found from here on still counts against its key, but has no place and so
        // no pair; the search position stays put.
        if (at == std::string::npos) {
            continue;
        }
        // Not `at + 1`: the same character can be missed several times in a row before the cursor
        // moves.
        from = at;
        if (at > 0) {
            Figures& pair = counts.pair(text, at);
            ++pair.attempts;
            ++pair.misses;
        }
    }
}

struct Spot {
    std::string text;
    Figures figures;
};

// The higher share of misses first; of equal shares, the more often missed.
bool worse(const Spot& a, const Spot& b) {
    // Comparing cross products avoids division and rounding: 2 of 8 against 3 of 10 compares 20
    // with 24, so the second is worse.
    const long left = static_cast<long>(a.figures.misses) * b.figures.attempts;
    const long right = static_cast<long>(b.figures.misses) * a.figures.attempts;
    return left != right ? left > right : a.figures.misses > b.figures.misses;
}

bool weighable(const Figures& figures) {
    return figures.attempts >= kAttemptsToWeigh && figures.misses > 0;
}

}  // namespace

std::vector<Target> weakSpots(const std::vector<progress::HistoryRecord>& records,
                              const std::array<std::string, 33>& phrases, std::string_view allowed,
                              std::size_t mostKeys, std::size_t mostPairs) {
    Counts counts;
    for (const progress::HistoryRecord& record : records) {
        if (record.isPhrase()) {
            countRecord(record, progress::recordText(record, phrases), counts);
        }
    }
    // The space is never a target, so pairs that contain one are counted but dropped here.
    const auto isAllowed = [&](char character) {
        return character != ' ' && allowed.find(character) != std::string_view::npos;
    };
    std::vector<Spot> keys;
    for (std::size_t code = 0; code < counts.keys.size(); ++code) {
        const char character = static_cast<char>(code);
        if (isAllowed(character) && weighable(counts.keys[code])) {
            keys.push_back({std::string(1, character), counts.keys[code]});
        }
    }
    std::vector<Spot> pairs;
    for (std::size_t code = 0; code < counts.pairs.size(); ++code) {
        // Undoes the table's index: 24947 / 256 is 97 and the remainder is 115, "as" again.
        const std::string pair{static_cast<char>(code / 256), static_cast<char>(code % 256)};
        if (weighable(counts.pairs[code]) && isAllowed(pair[0]) && isAllowed(pair[1])) {
            pairs.push_back({pair, counts.pairs[code]});
        }
    }
    // Stable, so spots that tie on both share and misses stay in order of their codes and the same
    // history gives the same targets.
    std::stable_sort(keys.begin(), keys.end(), worse);
    std::stable_sort(pairs.begin(), pairs.end(), worse);
    std::vector<Target> targets;
    for (std::size_t at = 0; at < keys.size() && at < mostKeys; ++at) {
        targets.push_back({keys[at].text, 2});
    }
    for (std::size_t at = 0; at < pairs.size() && at < mostPairs; ++at) {
        targets.push_back({pairs[at].text, 1.5});
    }
    return targets;
}

}  // namespace course
