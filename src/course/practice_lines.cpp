#include "course/practice_lines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/cp437_text.h"

namespace course {

namespace {

using platform::operator""_cp437;

constexpr char kOpenQuestion = '\xA8';
constexpr char kOpenExclamation = '\xAD';
// How many words a sentence has, at least and at most.
constexpr int kFewestWords = 2;
constexpr int kMostWords = 5;
// The most pieces tried for one line, so that a request that cannot be met still ends.
constexpr int kMostTries = 60;
// Each capital wanted takes a sentence of its own, each other key a word.
constexpr std::size_t kMostCapitalsWantedInALine = 3;
constexpr std::size_t kMostWantedInALine = 8;

// A small, fast generator of its own (splitmix64): the game's random source is left alone, so
// that the game draws the same numbers whether or not the course was opened.
std::uint64_t nextRandom(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    return mixed ^ (mixed >> 31);
}

// Uniform in [0, 1).
double chance(std::uint64_t& state) {
    return static_cast<double>(nextRandom(state) >> 11) * 0x1.0p-53;
}

int between(std::uint64_t& state, int least, int most) {
    return least +
           static_cast<int>(nextRandom(state) % static_cast<std::uint64_t>(most - least + 1));
}

std::size_t occurrences(std::string_view word, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = word.find(part); at != std::string_view::npos;
         at = word.find(part, at + 1)) {
        ++count;
    }
    return count;
}

bool isCapital(char character) {
    return (character >= 'A' && character <= 'Z') || character == '\xA5' || character == '\x90' ||
           character == '\x9A';
}

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

// The signs that a line places around or between words rather than inside them.
bool isSign(char character) {
    return std::string_view("\xA8?\xAD!\"();:,.-@ ").find(character) != std::string_view::npos ||
           isDigit(character);
}

}  // namespace

char capitalOf(char small) {
    if (small >= 'a' && small <= 'z') {
        return static_cast<char>(small - 'a' + 'A');
    }
    switch (small) {
        case '\xA4':  // ñ
            return '\xA5';
        case '\x82':  // é
            return '\x90';
        case '\x81':  // ü
            return '\x9A';
        default:
            return 0;
    }
}

bool isWordLetter(char character) {
    return !isSign(character) && !isCapital(character);
}

LineMaker::LineMaker(const LineRequest& request, std::span<const CountedWord> words)
    : request_(request) {
    request_.columns = std::clamp(request_.columns, 12, kMostColumns);
    for (const CountedWord& counted : words) {
        if (!allows(counted.word)) {
            continue;
        }
        // Frequent words come more often, but not so much more that a line is all "de" and "la".
        double weight = std::pow(static_cast<double>(counted.count), 0.4);
        double favour = 1;
        for (const Target& target : request_.targets) {
            favour += target.weight * static_cast<double>(std::min<std::size_t>(
                                          occurrences(counted.word, target.text), 2));
        }
        weight *= favour;
        words_.push_back({counted.word, weight});
        cumulative_.push_back((cumulative_.empty() ? 0 : cumulative_.back()) + weight);
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (allowsCharacter(digit)) {
            digits_ += digit;
        }
    }
    // A wanted key that no allowed word holds cannot be asked of every line. What the words
    // give is looked at once: each letter they hold, and each capital they start with.
    std::array<bool, 256> given{};
    for (const Candidate& candidate : words_) {
        for (char letter : candidate.word) {
            given[static_cast<unsigned char>(letter)] = true;
        }
        given[static_cast<unsigned char>(capitalOf(candidate.word.front()))] = true;
    }
    for (char character : request_.required) {
        const bool made = isSign(character) ? allowsCharacter(character)
                                            : given[static_cast<unsigned char>(character)];
        if (made && character != ' ' && makeable_.find(character) == std::string::npos) {
            makeable_ += character;
        }
    }
}

bool LineMaker::givesAllRequired() const {
    return std::all_of(request_.required.begin(), request_.required.end(), [&](char character) {
        return character == ' ' || makeable_.find(character) != std::string::npos;
    });
}

bool LineMaker::allowsCharacter(char character) const {
    return request_.allowed.find(character) != std::string::npos;
}

bool LineMaker::allows(std::string_view text) const {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [&](char character) { return allowsCharacter(character); });
}

// A word by weight; one that holds `mustHold` when a word can. A one-character `mustHold` that
// is a capital asks for a word that starts with its small letter.
std::string LineMaker::pickWord(std::uint64_t& state, std::string_view mustHold) const {
    const auto fits = [&](std::string_view word) {
        if (mustHold.empty()) {
            return true;
        }
        if (isCapital(mustHold.front())) {
            return capitalOf(word.front()) == mustHold.front();
        }
        return word.find(mustHold) != std::string_view::npos;
    };
    // Most picks fit at once; a rare wanted key is looked for among all the words.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const double at = chance(state) * cumulative_.back();
        const auto found = std::upper_bound(cumulative_.begin(), cumulative_.end(), at);
        const std::size_t index =
            std::min(static_cast<std::size_t>(found - cumulative_.begin()), words_.size() - 1);
        if (fits(words_[index].word)) {
            return std::string(words_[index].word);
        }
    }
    double total = 0;
    for (const Candidate& candidate : words_) {
        total += fits(candidate.word) ? candidate.weight : 0;
    }
    double at = chance(state) * total;
    for (const Candidate& candidate : words_) {
        if (!fits(candidate.word)) {
            continue;
        }
        at -= candidate.weight;
        if (at < 0) {
            return std::string(candidate.word);
        }
    }
    return std::string(words_[nextRandom(state) % words_.size()].word);
}

std::string LineMaker::numberToken(std::uint64_t& state) const {
    std::string number;
    const int length = between(state, 1, 4);
    for (int at = 0; at < length; ++at) {
        number += digits_[nextRandom(state) % digits_.size()];
    }
    // A number does not start with a zero unless it is one.
    while (number.size() > 1 && number.front() == '0') {
        number.erase(0, 1);
    }
    return number;
}

// An address of two words that hold no accent, as addresses are written: "luna@mar.es".
std::string LineMaker::addressToken(std::uint64_t& state) const {
    const auto plain = [&] {
        for (int attempt = 0; attempt < 40; ++attempt) {
            std::string word = pickWord(state, "");
            if (std::all_of(word.begin(), word.end(),
                            [](char character) { return character >= 'a' && character <= 'z'; }) &&
                word.size() >= 2) {
                return word;
            }
        }
        return std::string("sol");
    };
    return plain() + "@" + plain() + ".es";
}

std::string LineMaker::sentence(std::uint64_t& state, std::string_view needed) const {
    const bool capitals = allowsCharacter('A');
    const bool stops = allowsCharacter('.');
    const auto needs = [&](std::string_view characters) {
        return needed.find_first_of(characters) != std::string_view::npos;
    };
    const auto may = [&](std::string_view characters, double likelihood) {
        return allows(characters) && (needs(characters) || chance(state) < likelihood);
    };

    // The letters still wanted, each asked of one word; a wanted capital of the first.
    std::string capitalsWanted;
    std::string lettersWanted;
    for (char character : needed) {
        if (isSign(character)) {
            continue;
        }
        (isCapital(character) ? capitalsWanted : lettersWanted) += character;
    }
    // A sentence that must hold signs has words enough for each to have its place.
    const bool signsWanted = std::any_of(needed.begin(), needed.end(), [](char character) {
        return isSign(character) && character != ' ';
    });
    const int count = std::max(between(state, kFewestWords, kMostWords), signsWanted ? 4 : 0);
    std::vector<std::string> words;
    for (int at = 0; at < count; ++at) {
        std::string wanted;
        if (at == 0 && !capitalsWanted.empty()) {
            wanted = capitalsWanted.substr(0, 1);
        } else if (!lettersWanted.empty()) {
            wanted = lettersWanted.substr(0, 1);
            lettersWanted.erase(0, 1);
        }
        std::string word = pickWord(state, wanted);
        // A sentence's first word takes a capital: one whose letter has none (á) is passed over.
        for (int attempt = 0; at == 0 && capitals && stops && wanted.empty() && attempt < 20 &&
                              !allowsCharacter(capitalOf(word.front()));
             ++attempt) {
            word = pickWord(state, "");
        }
        words.push_back(std::move(word));
    }

    if (!digits_.empty() && (needs(digits_) || needs("-") || chance(state) < 0.5)) {
        // The digits still wanted first, then as many more as the number takes.
        std::string number;
        for (char digit : needed) {
            if (isDigit(digit) && number.size() < 5) {
                number += digit;
            }
        }
        if (number.empty()) {
            number = numberToken(state);
        }
        // A number does not start with a zero.
        if (number.size() > 1 && number.front() == '0') {
            std::rotate(number.begin(), number.begin() + 1, number.end());
        }
        if (may("-", 0.2)) {
            number += "-" + numberToken(state);
        }
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(nextRandom(state) % words.size()),
                     number);
    }
    if (stops && may("@", 0.5)) {
        words.push_back(addressToken(state));
    }
    if (words.size() >= 2 && may("\"", 0.15)) {
        words[words.size() - 2] = "\"" + words[words.size() - 2] + "\"";
    }
    if (words.size() >= 2 && may("()", 0.15)) {
        words.back() = "(" + words.back() + ")";
    }
    // Each sign inside the sentence has a word of its own to follow.
    if (words.size() >= 4) {
        if (may(",", 0.25)) {
            words[0] += ',';
        }
        if (may(":", 0.15)) {
            words[1] += ':';
        }
        if (may(";", 0.15)) {
            words[2] += ';';
        }
    } else if (words.size() >= 2 && may(",", 0.25)) {
        words[0] += ',';
    }

    std::string body;
    for (const std::string& word : words) {
        body += (body.empty() ? "" : " ") + word;
    }
    // A sentence starts with a capital where its first letter has one.
    if (capitals && stops) {
        const std::size_t first = body.find_first_not_of("\"(");
        if (const char capital = capitalOf(body[first]); capital != 0 && allowsCharacter(capital)) {
            body[first] = capital;
        }
    }
    const std::string question{kOpenQuestion, '?'};
    const std::string exclamation{kOpenExclamation, '!'};
    if (allows(exclamation) && (needs(exclamation) || (!needs(question) && chance(state) < 0.15))) {
        return kOpenExclamation + body + "!";
    }
    if (may(question, 0.15)) {
        return kOpenQuestion + body + "?";
    }
    return capitals && stops ? body + "." : body;
}

std::string LineMaker::line(std::uint64_t seed) const {
    if (words_.empty()) {
        return "";
    }
    std::uint64_t state = seed;
    // The characters still wanted in this line: all the required ones, or of a long list (the
    // capitals), as many as a line holds, chosen by the seed.
    std::string needed = makeable_;
    const auto capitalsIn = [](const std::string& text) {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isCapital));
    };
    while (capitalsIn(needed) > kMostCapitalsWantedInALine) {
        const std::size_t at = nextRandom(state) % needed.size();
        if (isCapital(needed[at])) {
            needed.erase(at, 1);
        }
    }
    while (needed.size() > kMostWantedInALine) {
        needed.erase(nextRandom(state) % needed.size(), 1);
    }
    // Before the capitals, a line that may end with a stop ends with one, which takes a column.
    const bool stopAtEnd = !allowsCharacter('A') && allowsCharacter('.');
    if (stopAtEnd) {
        std::erase(needed, '.');
    }
    const std::size_t most = static_cast<std::size_t>(kMostColumns) - (stopAtEnd ? 1 : 0);
    std::string line;
    for (int tries = 0; tries < kMostTries; ++tries) {
        std::string piece = sentence(state, needed);
        const std::size_t longer = line.size() + (line.empty() ? 0 : 1) + piece.size();
        if (longer > most ||
            (longer > static_cast<std::size_t>(request_.columns) && needed.empty())) {
            if (line.size() + 8 >= static_cast<std::size_t>(request_.columns)) {
                break;
            }
            continue;
        }
        line += (line.empty() ? "" : " ") + piece;
        std::erase_if(needed,
                      [&](char character) { return piece.find(character) != std::string::npos; });
        if (line.size() + 6 >= static_cast<std::size_t>(request_.columns) && needed.empty()) {
            break;
        }
    }
    if (stopAtEnd) {
        line += '.';
    }
    return line;
}

}  // namespace course
