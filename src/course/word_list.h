#pragma once
// The course's words: real Spanish words, each with how often it occurs in Spanish text, made
// at build time from Debian's Spanish text and word lists.

#include <cstdint>
#include <span>
#include <string_view>

namespace course {

struct CountedWord {
    std::string_view word;  // small letters, code page 437
    std::uint32_t count = 0;
};

// The most frequent first, in the order of the Spanish alphabet among words of the same count
// (each accented vowel after its vowel, "ñ" after "n"); never empty (the build stops when it
// would be).
std::span<const CountedWord> courseWords();

}  // namespace course
