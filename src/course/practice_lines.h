#pragma once
// The lines that the course gives to type: real Spanish words of the course's list that use only
// the keys allowed, weighted towards the keys and letter pairs to practise, and, as the keys
// allow, sentences with capitals, questions and exclamations, quotes, numbers and addresses.
// Every line comes from a seed, so the same seed gives the same line.

#include <cstdint>
#include <string>
#include <vector>

#include "course/word_list.h"

namespace course {

// A key (one character) or a letter pair (two) to favour, and by how much.
struct Target {
    std::string text;  // code page 437
    double weight = 1;
};

struct LineRequest {
    std::string allowed;   // the code page 437 characters that a line may hold, space included
    std::string required;  // those that every line should hold, as far as the words allow
    std::vector<Target> targets;
    int columns = 40;  // about how long a line is, never more than kMostColumns
};

inline constexpr int kMostColumns = 76;

class LineMaker {
  public:
    // The words that the request allows are chosen once, here.
    LineMaker(const LineRequest& request, std::span<const CountedWord> words = courseWords());

    std::string line(std::uint64_t seed) const;

    // Whether any word has only allowed keys: without one there is no line to make.
    bool empty() const { return words_.empty(); }
    // Whether every required character can be given: by an allowed word that holds it, or as a
    // sign that the lines place.
    bool givesAllRequired() const;

  private:
    struct Candidate {
        std::string_view word;
        double weight = 0;
    };
    std::string pickWord(std::uint64_t& state, std::string_view mustHold) const;
    std::string sentence(std::uint64_t& state, std::string_view mustHold) const;
    std::string numberToken(std::uint64_t& state) const;
    std::string addressToken(std::uint64_t& state) const;
    bool allows(std::string_view text) const;
    bool allowsCharacter(char character) const;

    LineRequest request_;
    std::vector<Candidate> words_;
    std::vector<double> cumulative_;
    std::string digits_;
    std::string makeable_;  // the required characters that some allowed word or sign gives
};

// The code page 437 capital of a small letter, or 0 when the code page has none (á has none).
char capitalOf(char small);
// Whether the character is a small letter, as the words of the list hold them: no capital, no
// sign, no digit.
bool isWordLetter(char character);

}  // namespace course
