/*
 * Makes random contents for a score file, and later judges what a game left of it by working out
 * the table again from the same contents and offers. Every random choice comes from the caller's
 * engine, so an engine in the same state gives the same contents. The check reads the old contents
 * with the reader of fuzz_checks, applies the offers in order, then compares the new file twice:
 * first its raw lines, then its entries as that reader sees them. It returns the first thing wrong
 * and looks no further.
 */
#include "high_score_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "res_dat_check.h"

namespace soak_test {

namespace {

constexpr int kEntries = fuzz_checks::kHighScoreEntries;

// Both ends are included, so a caller that picks an index passes the size less one; low must not
// be above high.
int between(std::mt19937_64& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// A name as the name entry makes them: capitals and blanks, at most 11.
std::string playerName(std::mt19937_64& random) {
    std::string name;
    for (int length = between(random, 0, 11); length > 0; --length) {
        name += between(random, 0, 9) == 0 ? ' ' : static_cast<char>('A' + between(random, 0, 25));
    }
    return name;
}

// Lines in the form the game writes, such as 12000,"AB C" and CR LF. Equal scores and empty names
// can occur, and a count of 0 gives an empty file.
std::string cleanLines(std::mt19937_64& random, int count, bool descending) {
    std::vector<int> scores;
    for (int k = 0; k < count; ++k) {
        scores.push_back(between(random, 0, 20000));
    }
    if (descending) {
        // Sorting through the reverse iterators puts the highest score first.
        std::sort(scores.rbegin(), scores.rend());
    }
    std::string file;
    for (int score : scores) {
        file += std::to_string(score) + ",\"" + playerName(random) + "\"\r\n";
    }
    return file;
}

// One entry in any of the forms the reader takes.
std::string oddEntry(std::mt19937_64& random) {
    static const char* const kScores[] = {"12",  "-40",          "7.5",         "1.5E+03", "  300 ",
                                          "abc", "1e39",         "-0",          "+25",     "99999",
                                          "",    "3.402823E+38", "1.234568E+07"};
    static const char* const kSeparators[] = {",", " ,", " , ", " "};
    static const char* const kLineEnds[] = {"\r\n", "\n", "\r", "", " \r\n"};
    std::string entry = kScores[between(random, 0, std::size(kScores) - 1)];
    entry += kSeparators[between(random, 0, std::size(kSeparators) - 1)];
    const std::string name = playerName(random);
    switch (between(random, 0, 3)) {
        case 0:
            entry += "\"" + name + "\"";
            break;
        case 1:
            entry += name + "   ";  // unquoted, with trailing blanks
            break;
        case 2:
            entry += "\"" + name + ", " + name + "\"";  // a comma inside the quotes
            break;
        default:
            entry += "\"" + name + "\r\n" + name + "\"";  // a line break inside the quotes
    }
    // One of the line ends is empty, so an entry may run straight into the next one.
    return entry + kLineEnds[between(random, 0, std::size(kLineEnds) - 1)];
}

// Any byte can occur, NUL included. A length of 0 gives an empty file, which is not the same case
// as a missing one.
std::string randomBytes(std::mt19937_64& random) {
    std::string bytes;
    for (int length = between(random, 0, 200); length > 0; --length) {
        bytes += static_cast<char>(between(random, 0, 255));
    }
    return bytes;
}

// The entry's score in the file: a decimal number, maybe with an exponent; its name in quotes;
// CR LF.
const std::regex kWrittenLine(R"(-?[0-9]*\.?[0-9]+(E[+-][0-9]+)?,"[^"\r\n]*"\r\n)");
const std::regex kChallengeName("[A-Z ]{0,11}");

// The tolerance is relative: 12345678 shown as 1.234568E+07 is off by 2, within the 12.3 allowed.
// An expected 0 allows no difference at all.
bool sameScore(float expected, float written, bool fromScreen) {
    // A score read from the screen has at most seven significant digits.
    return fromScreen ? std::fabs(expected - written) <= 1e-6 * std::fabs(expected)
                      : expected == written;
}

}  // namespace

std::optional<std::string> randomHighScoreFile(std::mt19937_64& random) {
    switch (between(random, 0, 9)) {
        case 0:
            return std::nullopt;
        case 1:
        case 2:
        case 3:
            return cleanLines(random, kEntries, true);
        case 4:
            return cleanLines(random, kEntries, false);
        case 5:
            return cleanLines(random, between(random, 0, 4), true);
        case 6:
            return cleanLines(random, between(random, 6, 8), between(random, 0, 1) == 1);
        case 7: {
            std::string file;
            for (int count = between(random, 3, 7); count > 0; --count) {
                file += oddEntry(random);
            }
            // One file in four of this kind gets the byte 1A at any position, the very end
            // included.
            if (between(random, 0, 3) == 0) {
                file.insert(
                    static_cast<std::size_t>(between(random, 0, static_cast<int>(file.size()))), 1,
                    '\x1A');
            }
            return file;
        }
        // Takes both 8 and 9, so two files in ten are random bytes.
        default:
            return randomBytes(random);
    }
}

std::optional<std::string> checkHighScoreFileAfter(const std::optional<std::string>& before,
                                                   const std::vector<Offer>& offers,
                                                   const std::optional<std::string>& after,
                                                   int writes) {
    // The table as the game must hold it after each offer: the five best in descending order,
    // an offered entry below the equal scores already there.
    struct Slot {
        fuzz_checks::HighScoreEntry entry;
        bool fromChallenge = false;  // its name is the player's, not known here
    };
    std::vector<Slot> table;
    // A missing file starts from the default entries. They keep the reader's order here, since the
    // table is sorted only once an offer enters.
    const fuzz_checks::HighScoreEntries stored =
        before ? fuzz_checks::readHighScoreEntries(*before) : fuzz_checks::HighScoreEntries{};
    for (const auto& entry : stored) {
        table.push_back({entry, false});
    }
    int entering = 0;
    for (const Offer& offer : offers) {
        const auto score = static_cast<float>(offer.score);
        // Strictly above the last entry, so an equal score stays out. With 900, 700, 500, 300, -1,
        // an offered 500 is added at the end, the stable sort leaves it behind the older 500, and
        // -1 drops off. The table thus keeps its size, and last() is there for the next offer.
        if (score > table.back().entry.score) {
            ++entering;
            table.push_back({{score, ""}, offer.fromChallenge});
            std::stable_sort(table.begin(), table.end(), [](const Slot& a, const Slot& b) {
                return a.entry.score > b.entry.score;
            });
            table.pop_back();
        }
    }
    // Each offer that enters costs exactly one write, even if a later one pushes it out again.
    if (writes != entering) {
        return "the file was written " + std::to_string(writes) + " times, not " +
               std::to_string(entering);
    }
    if (writes == 0) {
        // Compares presence as well as bytes: a file that was missing must still be missing.
        if (before != after) {
            return std::string("the file changed although nothing entered the table");
        }
        return std::nullopt;
    }
    if (!after) {
        return std::string("the file is gone");
    }

    // Five lines in the format of the game, and nothing else.
    std::size_t at = 0;
    // Lets the first line pass whatever its score; after that, equal scores may follow each other
    // but none may rise.
    float previous = INFINITY;
    for (int k = 1; k <= kEntries; ++k) {
        const std::size_t end = after->find("\r\n", at);
        if (end == std::string::npos) {
            return "line " + std::to_string(k) + " is missing";
        }
        // Keeps the CR LF in the line, because the pattern must match the whole of it.
        const std::string line = after->substr(at, end + 2 - at);
        if (!std::regex_match(line, kWrittenLine)) {
            return "line " + std::to_string(k) + " is not a score and a quoted name: " + line;
        }
        // The conversion stops at the comma, so the rest of the line does no harm.
        const auto score = static_cast<float>(std::strtod(line.c_str(), nullptr));
        if (score > previous) {
            return "line " + std::to_string(k) + " is above the one before it";
        }
        previous = score;
        at = end + 2;
    }
    if (at != after->size()) {
        return std::string("the file goes on after its fifth line");
    }

    const fuzz_checks::HighScoreEntries written = fuzz_checks::readHighScoreEntries(*after);
    for (std::size_t k = 0; k < written.size(); ++k) {
        const Slot& slot = table[k];
        const std::string place = "entry " + std::to_string(k + 1);
        if (!sameScore(slot.entry.score, written[k].score, slot.fromChallenge)) {
            return place + " has score " + std::to_string(written[k].score) + ", not " +
                   std::to_string(slot.entry.score);
        }
        // For a challenge only the form of the name can be checked. Any other name must be the
        // stored one as the game writes it, or the empty one given to an offer above.
        if (slot.fromChallenge ? !std::regex_match(written[k].name, kChallengeName)
                               : written[k].name != fuzz_checks::nameAsWritten(slot.entry.name)) {
            return place + " has the name '" + written[k].name + "'";
        }
    }
    return std::nullopt;
}

}  // namespace soak_test
