// The course's lines over every lesson of both layouts and many seeds: only the keys allowed,
// real words of the built list and none of the blocklist's, the lesson's new keys in every line
// as far as the words give them, and the same line again for the same seed. And the weighting:
// the keys to favour come more often.

#include "course/practice_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "course/layout.h"
#include "course/lesson_plan.h"
#include "course/lessons.h"
#include "course/word_list.h"
#include "platform/utf8.h"
#include "support/course_blocklist.h"

namespace {

constexpr int kSeeds = 150;

std::string shown(const std::string& cp437) {
    return platform::utf8OfCp437(cp437);
}

bool isDigitOrDash(char character) {
    return (character >= '0' && character <= '9') || character == '-';
}

// The small letter of a capital of code page 437, or the character itself.
char smallOf(char character) {
    for (int code = 0; code < 256; ++code) {
        const char small = static_cast<char>(code);
        if (course::capitalOf(small) == character && character != 0) {
            return small;
        }
    }
    return character;
}

// The line's words, without the signs around them, numbers and the addresses' parts left out;
// a word's first capital made small.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        std::string token = line.substr(at, end - at);
        at = end + 1;
        const std::string signs = "\xA8\xAD(\".,;:?!)";
        token.erase(0, token.find_first_not_of(signs));
        token.erase(token.find_last_not_of(signs) + 1);
        if (token.empty() || std::all_of(token.begin(), token.end(), isDigitOrDash)) {
            continue;
        }
        if (const std::size_t sign = token.find('@'); sign != std::string::npos) {
            words.push_back(token.substr(0, sign));
            const std::string domain = token.substr(sign + 1);
            words.push_back(domain.substr(0, domain.find('.')));
            continue;
        }
        token.front() = smallOf(token.front());
        words.push_back(token);
    }
    return words;
}

bool holdsOnly(const std::string& word, const std::string& allowed) {
    return std::all_of(word.begin(), word.end(),
                       [&](char c) { return allowed.find(c) != std::string::npos; });
}

// Whether some word of the list that the keys allow holds the character, as a letter or, for a
// capital, as its first letter's capital.
bool someWordGives(char character, const std::string& allowed) {
    const char small = smallOf(character);
    for (const course::CountedWord& counted : course::courseWords()) {
        const std::string word(counted.word);
        if (!holdsOnly(word, allowed)) {
            continue;
        }
        if (small != character ? word.front() == small
                               : word.find(character) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool isLetter(char character) {
    return std::string_view("\xA8?\xAD!\"();:,.-@ 0123456789").find(character) ==
           std::string_view::npos;
}

TEST(CourseLines, OfEveryLessonHoldOnlyItsKeysAndRealWordsWithTheNewKeys) {
    std::set<std::string> listed;
    for (const course::CountedWord& counted : course::courseWords()) {
        listed.insert(std::string(counted.word));
    }
    const std::set<std::string> blocked = test_support::blockedWords(COURSE_BLOCKLIST);
    ASSERT_FALSE(blocked.empty());
    for (int number = 1; number <= course::lessonCount(); ++number) {
        SCOPED_TRACE("lesson " + std::to_string(number));
        const course::LineRequest request = course::lessonRequest(number, {});
        const std::string newKeys(course::lesson(number).newKeys);
        const bool capitals = newKeys.find('A') != std::string::npos;
        // The letters that every line must hold: those of the new keys that a word gives.
        std::string wanted;
        for (char key : newKeys) {
            if (key != ' ' && (!isLetter(key) || someWordGives(key, request.allowed))) {
                wanted += key;
            }
        }
        for (int seed = 0; seed < kSeeds; ++seed) {
            for (const std::string& line : course::makeLines(request, seed, course::kLessonLines)) {
                SCOPED_TRACE(shown(line));
                ASSERT_FALSE(line.empty());
                EXPECT_LE(line.size(), static_cast<std::size_t>(course::kMostColumns));
                for (char character : line) {
                    EXPECT_NE(request.allowed.find(character), std::string::npos)
                        << shown(std::string(1, character));
                    for (course::Layout layout :
                         {course::Layout::Spain, course::Layout::LatinAmerica}) {
                        EXPECT_TRUE(course::typingOf(layout, character).has_value());
                    }
                }
                for (const std::string& word : wordsOf(line)) {
                    EXPECT_TRUE(listed.contains(word) || word == "es") << shown(word);
                    EXPECT_FALSE(blocked.contains(word)) << shown(word);
                }
                if (capitals) {
                    EXPECT_TRUE(std::any_of(line.begin(), line.end(), [&](char c) {
                        return newKeys.find(c) != std::string::npos;
                    }));
                    continue;
                }
                for (char key : wanted) {
                    EXPECT_NE(line.find(key), std::string::npos) << shown(std::string(1, key));
                }
            }
        }
    }
}

TEST(CourseLines, AreTheSameForTheSameSeedAndOtherForAnother) {
    const course::LineRequest request = course::lessonRequest(6, {});
    EXPECT_EQ(course::makeLines(request, 42, 4), course::makeLines(request, 42, 4));
    EXPECT_NE(course::makeLines(request, 42, 4), course::makeLines(request, 43, 4));
    EXPECT_NE(course::roundSeed(6, 0), course::roundSeed(6, 4));
    EXPECT_NE(course::roundSeed(6, 4), course::roundSeed(0, 4));
}

// How many of the lines' words hold the part, over many seeds.
double shareHolding(const course::LineMaker& maker, std::string_view part) {
    int holding = 0;
    int words = 0;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        for (const std::string& word : wordsOf(maker.line(seed))) {
            ++words;
            holding += word.find(part) != std::string::npos ? 1 : 0;
        }
    }
    return static_cast<double>(holding) / words;
}

TEST(CourseLines, LeanTowardsTheKeysAndPairsToFavour) {
    // Words of equal frequency, a few of them with the key and the pair favoured.
    static const std::vector<course::CountedWord> words = {
        {"la", 50}, {"las", 50}, {"sal", 50},   {"ala", 50}, {"sala", 50},
        {"da", 50}, {"dad", 50}, {"falda", 50}, {"jal", 50}, {"asa", 50},
    };
    course::LineRequest plain;
    plain.allowed = "asdfjkl ";
    const course::LineMaker even(plain, words);
    course::LineRequest favoured = plain;
    favoured.targets = {{"d", 3}};
    EXPECT_GT(shareHolding(course::LineMaker(favoured, words), "d"), 1.5 * shareHolding(even, "d"));
    course::LineRequest pair = plain;
    pair.targets = {{"al", 3}};
    EXPECT_GT(shareHolding(course::LineMaker(pair, words), "al"), 1.2 * shareHolding(even, "al"));
}

TEST(CourseLines, AreNoneWhenNoWordHasOnlyTheKeysAllowed) {
    course::LineRequest request;
    request.allowed = "qxz ";
    const course::LineMaker maker(request, course::courseWords());
    EXPECT_TRUE(maker.empty());
    EXPECT_TRUE(course::makeLines(request, 1, 4).empty());
}

TEST(CourseLines, OfAPracticeHoldTheKeysToPractise) {
    const course::LineRequest request = course::practiceRequest(13, "pq\xA4", {});
    for (int seed = 0; seed < 50; ++seed) {
        for (const std::string& line : course::makeLines(request, seed, 4)) {
            SCOPED_TRACE(shown(line));
            for (char key : std::string_view("pq\xA4")) {
                EXPECT_NE(line.find(key), std::string::npos);
            }
        }
    }
}

}  // namespace
