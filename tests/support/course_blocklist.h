#pragma once
// The words that the course's word list leaves out, as the blocklist file names them: one word
// a line, "#" starting a comment.

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "platform/utf8.h"
#include "support/read_file.h"

namespace test_support {

// In code page 437, as the word list holds its words; empty when the file cannot be read.
inline std::set<std::string> blockedWords(const std::filesystem::path& file) {
    std::set<std::string> words;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line.substr(0, line.find('#')));
        std::string word;
        if (fields >> word) {
            words.insert(platform::cp437OfUtf8(word).value_or(word));
        }
    }
    return words;
}

}  // namespace test_support
