// build-word-list [--fewest N] FORTUNES_FOLDER WORD_LIST HUNSPELL_DIC BLOCKLIST OUTPUT.cpp:
// counts the words
// of the Spanish fortunes (the *.u8 files of the folder itself, not of its subfolders), keeps
// those that one of the two word lists spells in small letters and that the blocklist leaves,
// and writes them with their counts, most frequent first, as the C++ source of
// course::courseWords(). It stops with a message, writing nothing, when a file cannot be read
// or when too few words are left for a course: fewer than N, 2000 unless told (the tests tell
// less, for their short lists).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;

// Fewer words than this make no course: a source read wrong, not a short list.
constexpr std::size_t kFewestWords = 2000;
constexpr std::string_view kUsage =
    "usage: build-word-list [--fewest N] FORTUNES_FOLDER WORD_LIST HUNSPELL_DIC BLOCKLIST "
    "OUTPUT.cpp\n";
// A letter that few words of the text hold gets words seen once, up to this many, so that its
// lessons have words to practise.
constexpr std::size_t kWordsOfARareLetter = 20;
constexpr std::u32string_view kRareLetters = U"kwxzñüq";
// The order of the letters among words of the same count: each accented vowel after its vowel,
// "ñ" after "n".
constexpr std::u32string_view kAlphabet = U"aábcdeéfghiíjklmnñoópqrstuúüvwxyz";
// The one-letter words of Spanish; the word lists also hold the letters' names.
constexpr std::u32string_view kOneLetterWords = U"aeouy";

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw Failure("cannot read " + file.string());
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw Failure("cannot read " + file.string());
    }
    return bytes;
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// A line's characters: UTF-8, or else ISO-8859-1, the word lists' older encoding.
std::u32string charactersOf(std::string_view line) {
    if (auto decoded = platform::decodeUtf8(line)) {
        return *std::move(decoded);
    }
    std::u32string latin1;
    for (const char byte : line) {
        latin1 += static_cast<char32_t>(static_cast<unsigned char>(byte));
    }
    return latin1;
}

// The small letter of a letter that Spanish words are made of, or 0 for any other character.
char32_t smallLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c - U'A' + U'a';
    }
    constexpr std::u32string_view capitals = U"ÁÉÍÓÚÜÑ";
    constexpr std::u32string_view smalls = U"áéíóúüñ";
    if (const std::size_t at = capitals.find(c); at != std::u32string_view::npos) {
        return smalls[at];
    }
    return (c >= U'a' && c <= U'z') || smalls.find(c) != std::u32string_view::npos ? c : 0;
}

// A character that belongs to a word: a letter of any Latin alphabet (other letters than
// Spanish ones make the word no Spanish word), a digit or an apostrophe. The rest of Latin-1
// and the general punctuation block split words.
bool inWord(char32_t c) {
    if ((c >= U'0' && c <= U'9') || c == U'\'' || c == U'’') {
        return true;
    }
    if (c < 0xC0) {
        return smallLetter(c) != 0;
    }
    return c != U'×' && c != U'÷' && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c < 0x3040);
}

// The word as small letters, or nothing when it holds a character of no Spanish word.
std::optional<std::u32string> spanishWord(std::u32string_view token) {
    std::u32string word;
    for (const char32_t c : token) {
        const char32_t small = smallLetter(c);
        if (small == 0) {
            return std::nullopt;
        }
        word += small;
    }
    return word;
}

// Every Spanish word of the line, in small letters.
std::vector<std::u32string> wordsOf(std::u32string_view line) {
    std::vector<std::u32string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (!inWord(line[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && inWord(line[end])) {
            ++end;
        }
        if (auto word = spanishWord(line.substr(at, end - at))) {
            words.push_back(*std::move(word));
        }
        at = end;
    }
    return words;
}

std::u32string_view withoutBlanks(std::u32string_view line) {
    const std::size_t first = line.find_first_not_of(U" \t");
    if (first == std::u32string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(U" \t") - first + 1);
}

bool isCapital(char32_t c) {
    return smallLetter(c) != 0 && smallLetter(c) != c;
}

// Whether the line starts a fortune's attribution: "-- Author", "— Author", an indented
// "-Author" (an unindented one is a line of dialogue), or a line wholly in parentheses.
bool startsAttribution(std::u32string_view line) {
    const std::u32string_view text = withoutBlanks(line);
    if (text.starts_with(U"--") || text.starts_with(U"—") || text.starts_with(U"―")) {
        return true;
    }
    if (text.size() != line.size() && text.starts_with(U'-')) {
        const std::u32string_view name = withoutBlanks(text.substr(1));
        return !name.empty() && isCapital(name.front());
    }
    return text.size() > 1 && text.front() == U'(' && text.back() == U')';
}

// Whether the fortune's last line is its source alone, set apart by its indent.
bool isIndentedSource(std::u32string_view line) {
    return line.starts_with(U'\t') || line.starts_with(U"    ");
}

// The text lines of one fortune, without its attribution: from the line that starts it to the
// fortune's end, which is where the author's description runs on.
std::vector<std::u32string> textOf(const std::vector<std::u32string>& fortune) {
    std::vector<std::u32string> text;
    for (const std::u32string& line : fortune) {
        if (startsAttribution(line)) {
            return text;
        }
        text.push_back(line);
    }
    if (text.size() > 1 && isIndentedSource(text.back())) {
        text.pop_back();
    }
    return text;
}

// How often each Spanish word occurs in the fortunes of the folder's *.u8 files.
std::map<std::u32string, std::uint32_t> countWords(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        throw Failure("cannot read the fortunes folder " + folder.string() + ": " +
                      error.message());
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_regular_file() && entry.path().extension() == ".u8") {
            files.push_back(entry.path());
        }
    }
    if (files.empty()) {
        throw Failure("no fortunes (*.u8) in " + folder.string());
    }
    std::map<std::u32string, std::uint32_t> counts;
    for (const fs::path& file : files) {
        const std::string bytes = readWhole(file);
        std::vector<std::u32string> fortune;
        const auto countFortune = [&] {
            for (const std::u32string& line : textOf(fortune)) {
                for (const std::u32string& word : wordsOf(line)) {
                    ++counts[word];
                }
            }
            fortune.clear();
        };
        for (const std::string_view line : linesOf(bytes)) {
            if (line == "%") {
                countFortune();
            } else {
                fortune.push_back(charactersOf(line));
            }
        }
        countFortune();
    }
    return counts;
}

// The words that the list spells in small letters. A hunspell list starts with its number of
// entries and has each stem's affix flags after a slash; the stems are taken as they are.
// Capitalised entries, proper names, spell no common word.
void addSpelledWords(const fs::path& file, bool hunspell, std::set<std::u32string>& spelled) {
    const std::string bytes = readWhole(file);
    const std::vector<std::string_view> lines = linesOf(bytes);
    std::size_t added = 0;
    for (std::size_t at = hunspell ? 1 : 0; at < lines.size(); ++at) {
        std::string_view entry = lines[at];
        entry = entry.substr(0, std::min(entry.find_first_of("/ \t"), entry.size()));
        const std::u32string characters = charactersOf(entry);
        if (characters.empty() || smallLetter(characters.front()) != characters.front()) {
            continue;
        }
        if (auto word = spanishWord(characters)) {
            added += spelled.insert(*std::move(word)).second ? 1 : 0;
        }
    }
    if (added == 0) {
        throw Failure("no word in small letters in " + file.string());
    }
}

// The blocklist's words: one a line, "#" starting a comment.
std::set<std::u32string> blockedWords(const fs::path& file) {
    const std::string bytes = readWhole(file);
    std::set<std::u32string> blocked;
    for (std::string_view line : linesOf(bytes)) {
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const std::u32string characters = charactersOf(line);
        const std::u32string_view entry = withoutBlanks(characters);
        if (entry.empty()) {
            continue;
        }
        auto word = spanishWord(entry);
        if (!word) {
            throw Failure(file.string() + ": \"" + std::string(line) + "\" is not one word");
        }
        blocked.insert(*std::move(word));
    }
    return blocked;
}

struct Counted {
    std::u32string word;
    std::uint32_t count;
};

// The course's words, most frequent first and alphabetically among equals: every word seen
// twice or more, and for each rare letter that too few of those hold, words seen once.
std::vector<Counted> courseWords(const std::map<std::u32string, std::uint32_t>& counts,
                                 const std::set<std::u32string>& spelled,
                                 const std::set<std::u32string>& blocked) {
    std::vector<Counted> kept;
    std::vector<Counted> once;
    for (const auto& [word, count] : counts) {
        const bool real = word.size() == 1 ? kOneLetterWords.find(word[0]) != std::u32string::npos
                                           : spelled.contains(word);
        if (real && !blocked.contains(word)) {
            (count >= 2 ? kept : once).push_back({word, count});
        }
    }
    for (const char32_t letter : kRareLetters) {
        const auto holds = [letter](const Counted& c) {
            return c.word.find(letter) != std::u32string::npos;
        };
        auto held = static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), holds));
        for (auto it = once.begin(); it != once.end() && held < kWordsOfARareLetter;) {
            if (holds(*it)) {
                kept.push_back(std::move(*it));
                it = once.erase(it);
                ++held;
            } else {
                ++it;
            }
        }
    }
    const auto alphabetically = [](const std::u32string& a, const std::u32string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char32_t x, char32_t y) { return kAlphabet.find(x) < kAlphabet.find(y); });
    };
    std::sort(kept.begin(), kept.end(), [&](const Counted& a, const Counted& b) {
        return a.count != b.count ? a.count > b.count : alphabetically(a.word, b.word);
    });
    return kept;
}

std::string cp437Of(const std::u32string& word) {
    std::string utf8;
    for (const char32_t c : word) {
        platform::appendUtf8(utf8, c);
    }
    return *platform::cp437OfUtf8(utf8);  // only Spanish letters, which code page 437 shows
}

// The words, each followed by a blank, as C++ string literals of about a line each, the bytes
// past ASCII in octal.
std::string wordLiterals(const std::vector<Counted>& words) {
    std::string source;
    std::string literal;
    for (const Counted& counted : words) {
        for (const char byte : cp437Of(counted.word)) {
            const auto value = static_cast<unsigned char>(byte);
            if (value < 0x80) {
                literal += byte;
            } else {
                char octal[5];
                std::snprintf(octal, sizeof octal, "\\%03o", value);
                literal += octal;
            }
        }
        literal += ' ';
        if (literal.size() > 80) {
            source += "    \"" + literal + "\"\n";
            literal.clear();
        }
    }
    if (!literal.empty()) {
        source += "    \"" + literal + "\"\n";
    }
    return source;
}

std::string countLines(const std::vector<Counted>& words) {
    std::string source;
    std::string line;
    for (const Counted& counted : words) {
        line += std::to_string(counted.count) + ", ";
        if (line.size() > 88) {
            source += "    " + line + "\n";
            line.clear();
        }
    }
    if (!line.empty()) {
        source += "    " + line + "\n";
    }
    return source;
}

// The words are kept as one text and one table of counts, and split into the course's table at
// the first call: a table of string views written out here would take a relocation for every
// word, more than the words themselves.
std::string sourceOf(const std::vector<Counted>& words) {
    return "// Written by build-word-list from the Spanish fortunes and word lists: do not edit.\n"
           "\n"
           "#include <cstdint>\n"
           "#include <vector>\n"
           "\n"
           "#include \"course/word_list.h\"\n"
           "\n"
           "namespace course {\n"
           "\n"
           "namespace {\n"
           "\n"
           "// Each word followed by a blank, in code page 437, the most frequent first.\n"
           "constexpr char kWords[] =\n" +
           wordLiterals(words) +
           "    ;\n"
           "\n"
           "constexpr std::uint32_t kCounts[] = {\n" +
           countLines(words) +
           "};\n"
           "\n"
           "}  // namespace\n"
           "\n"
           "std::span<const CountedWord> courseWords() {\n"
           "    static const std::vector<CountedWord> words = [] {\n"
           "        std::vector<CountedWord> table;\n"
           "        const std::string_view text = kWords;\n"
           "        std::size_t start = 0;\n"
           "        for (const std::uint32_t count : kCounts) {\n"
           "            const std::size_t end = text.find(' ', start);\n"
           "            table.push_back({text.substr(start, end - start), count});\n"
           "            start = end + 1;\n"
           "        }\n"
           "        return table;\n"
           "    }();\n"
           "    return words;\n"
           "}\n"
           "\n"
           "}  // namespace course\n";
}

void writeSource(const fs::path& file, const std::string& source) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) {
        throw Failure("cannot write " + file.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::size_t fewest = kFewestWords;
    if (arguments.size() == 7 && arguments[0] == "--fewest") {
        fewest = std::stoul(arguments[1]);
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() != 5) {
        std::fputs(kUsage.data(), stderr);
        return 2;
    }
    try {
        const auto counts = countWords(arguments[0]);
        std::set<std::u32string> spelled;
        addSpelledWords(arguments[1], false, spelled);
        addSpelledWords(arguments[2], true, spelled);
        const std::vector<Counted> words = courseWords(counts, spelled, blockedWords(arguments[3]));
        if (words.empty()) {
            throw Failure("no word is left for the course");
        }
        if (words.size() < fewest) {
            throw Failure("only " + std::to_string(words.size()) +
                          " words are left for the course, fewer than " + std::to_string(fewest) +
                          ": is a source wrong?");
        }
        writeSource(arguments[4], sourceOf(words));
        std::printf("build-word-list: %zu words\n", words.size());
    } catch (const Failure& failure) {
        std::fprintf(stderr, "build-word-list: %s\n", failure.what());
        return 1;
    }
    return 0;
}
