/*
 * Turns UTF-8 bytes into code page 437 lines that the layout can type. readOwnTexts() decodes
 * everything first, then gathers each source line in `paragraph` and hands it to cutIntoLines() at
 * its '\n', so a line of the course never mixes two source lines. What cannot be typed goes to
 * leftOut instead, which leftOutOnScreen() makes printable.
 */
#include "course/own_texts.h"

#include <cstdio>

#include "course/practice_lines.h"
#include "platform/utf8.h"

namespace course {

namespace {

// Each line's words, as many as fit in a line of the course, then the next.
void cutIntoLines(const std::string& paragraph, std::vector<std::string>& lines) {
    // One byte is one character here, so size() counts columns. Runs of spaces shrink to one, and
    // a blank paragraph gives no line.
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t start = paragraph.find_first_not_of(' ', at);
        if (start == std::string::npos) {
            break;
        }
        const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
        std::string word = paragraph.substr(start, end - start);
        at = end;
        // A word longer than a whole line is cut where the line ends.
        while (word.size() > static_cast<std::size_t>(kMostColumns)) {
            // The line so far goes out first to keep the order. If kMostColumns were 70, a word of
            // 150 would give two full lines, and its last 10 characters would go on as an ordinary
            // word.
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, kMostColumns));
            word.erase(0, kMostColumns);
        }
        if (!line.empty() &&
            line.size() + 1 + word.size() > static_cast<std::size_t>(kMostColumns)) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
}

// One character as UTF-8.
std::string utf8Of(char32_t codePoint) {
    std::string utf8;
    platform::appendUtf8(utf8, codePoint);
    return utf8;
}

}  // namespace

OwnTexts readOwnTexts(std::string_view utf8, Layout layout) {
    OwnTexts texts;
    const std::optional<std::u32string> decoded = platform::decodeUtf8(utf8);
    if (!decoded) {
        texts.notText = true;
        return texts;
    }
    std::u32string_view characters = *decoded;
    // A byte order mark at the start would otherwise be reported in leftOut.
    if (characters.starts_with(U'\uFEFF')) {
        characters.remove_prefix(1);
    }
    std::string paragraph;
    for (const char32_t codePoint : characters) {
        if (codePoint == U'\n') {
            cutIntoLines(paragraph, texts.lines);
            paragraph.clear();
            continue;
        }
        if (codePoint == U'\r') {
            continue;
        }
        // Tabs, the other control characters and the no-break space are spaces to the course.
        if (codePoint < 0x20 || codePoint == 0xA0) {
            paragraph += ' ';
            continue;
        }
        const std::string sequence = utf8Of(codePoint);
        const std::optional<std::string> character = platform::cp437OfUtf8(sequence);
        if (character && character->size() == 1 &&
            (character->front() == ' ' || typingOf(layout, character->front()))) {
            paragraph += *character;
        } else if (texts.leftOut.find(sequence) == std::string::npos) {
            // A whole UTF-8 sequence cannot match in the middle of another, so find() is enough to
            // keep each character once. Nothing takes its place in the text: "5€" becomes "5".
            texts.leftOut += sequence;
        }
    }
    // The last line may have no '\n' after it.
    cutIntoLines(paragraph, texts.lines);
    return texts;
}

std::string leftOutOnScreen(const OwnTexts& texts) {
    std::string shown;
    for (const char32_t codePoint : platform::decodeUtf8(texts.leftOut).value_or(U"")) {
        // A character can be in the code page and still have been left out, because no key of the
        // layout types it.
        std::string one = platform::cp437OfUtf8(utf8Of(codePoint)).value_or("");
        if (one.empty()) {
            char number[16];
            std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
            one = number;
        }
        shown += (shown.empty() ? "" : " ") + one;
    }
    return shown;
}

}  // namespace course
