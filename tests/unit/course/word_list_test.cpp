// The course's word list as the build made it from the Spanish fortunes and word lists: real
// words of Spanish letters, the most frequent first, the short frequent ones and the rare
// letters present, and none of the blocklist's.

#include "course/word_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "platform/utf8.h"
#include "support/course_blocklist.h"

namespace {

// Checks the list that courseWords() gives: its order, its letters, and the words it must and must
// not hold. Words are in code page 437 with one byte for each letter, so the helpers judge and
// rank single bytes. The order test leans on alphabetically() for words of equal count, and the
// tests of the short words and the blocklist look words up through listed().
bool isSpanishSmallLetter(unsigned char byte) {
    constexpr std::string_view accented = "\xA0\x82\xA1\xA2\xA3\x81\xA4";  // áéíóúüñ
    return (byte >= 'a' && byte <= 'z') ||
           accented.find(static_cast<char>(byte)) != std::string_view::npos;
}

// Words of the same count are in this order of letters, each accented vowel after its vowel.
bool alphabetically(std::string_view a, std::string_view b) {
    // A letter's rank is its position here, so "á" at 1 comes before "b" at 2, though its byte is
    // above that of "z". The literal is cut after the accented bytes because a hex escape takes in
    // all hex digits that follow: "\xA0" joined to "bcde" would be read as one number.
    constexpr std::string_view alphabet =
        "a\xA0"
        "bcde\x82"
        "fghi\xA1"
        "jklmn\xA4o\xA2"
        "pqrstu\xA3\x81"
        "vwxyz";
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](char x, char y) { return alphabet.find(x) < alphabet.find(y); });
}

bool listed(std::string_view word) {
    const auto words = course::courseWords();
    return std::any_of(words.begin(), words.end(),
                       [word](const course::CountedWord& counted) { return counted.word == word; });
}

TEST(CourseWordsTest, AreManyAndTheMostFrequentFirst) {
    const auto words = course::courseWords();
    // Stops a short or empty list here, before words.back() below needs an element.
    ASSERT_GE(words.size(), 2000u);
    for (std::size_t at = 1; at < words.size(); ++at) {
        const course::CountedWord& before = words[at - 1];
        const course::CountedWord& after = words[at];
        // Equal words compare as false, so a word repeated with the same count fails here too.
        EXPECT_TRUE(before.count > after.count ||
                    (before.count == after.count && alphabetically(before.word, after.word)))
            << before.word << " " << before.count << " before " << after.word << " " << after.count;
    }
    // The last count is the smallest by the order just checked, so this one test speaks for the
    // whole list.
    EXPECT_GE(words.back().count, 1u);
}

TEST(CourseWordsTest, AreEachOnceAndOfSpanishSmallLettersAlone) {
    std::set<std::string_view> seen;
    for (const course::CountedWord& counted : course::courseWords()) {
        EXPECT_TRUE(seen.insert(counted.word).second) << counted.word << " twice";
        ASSERT_FALSE(counted.word.empty());
        EXPECT_TRUE(std::all_of(counted.word.begin(), counted.word.end(), [](char c) {
            return isSpanishSmallLetter(c);
        })) << platform::utf8OfCp437(counted.word);
        // Only these five letters are accepted as words by themselves.
        if (counted.word.size() == 1) {
            EXPECT_NE(std::string_view("aeouy").find(counted.word), std::string_view::npos)
                << counted.word << " is a letter, not a word";
        }
    }
}

TEST(CourseWordsTest, HoldTheShortFrequentWords) {
    for (const std::string_view word : {"a", "y", "de", "la", "el", "en", "que"}) {
        EXPECT_TRUE(listed(word)) << word;
    }
}

TEST(CourseWordsTest, HoldWordsOfTheRareLetters) {
    for (const char letter : std::string_view("kwxzq\xA4\x81")) {
        const auto words = course::courseWords();
        EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                [letter](const course::CountedWord& counted) {
                                    return counted.word.find(letter) != std::string_view::npos;
                                }))
            << platform::utf8OfCp437(std::string(1, letter));
    }
}

TEST(CourseWordsTest, HoldNoneOfTheBlocklist) {
    const std::set<std::string> blocked = test_support::blockedWords(COURSE_BLOCKLIST);
    // With an empty blocklist the loop would check nothing and the test would pass.
    ASSERT_FALSE(blocked.empty()) << COURSE_BLOCKLIST;
    for (const std::string& word : blocked) {
        EXPECT_FALSE(listed(word)) << platform::utf8OfCp437(word);
    }
}

}  // namespace
