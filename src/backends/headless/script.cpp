// The replay script: one command a line, turned into key presses and shots on a timeline.

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "backends/headless/replay.h"
#include "platform/cp437.h"
#include "platform/key_buffer.h"
#include "platform/utf8.h"

namespace platform::headless {

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error(std::to_string(line) + ": " + message), line_(line) {}

namespace {

constexpr std::int64_t kDefaultGapMicroseconds = 100'000;
// Enough for any script a person writes, and far from overflowing the microsecond count.
constexpr std::size_t kMaxWholeSecondDigits = 9;
// The same bound holds for the whole timeline, however many gaps and waits add up to it.
constexpr std::int64_t kLongestScriptMicroseconds = 999'999'999'000'000;

// The match is exact, so "Enter" is not found. Extended keys come back as the two-byte strings
// that extendedKey builds, the others as one byte.
std::optional<std::string> namedKey(std::string_view name) {
    using platform::extendedKey;
    namespace scan = platform::scan;
    // Static, so the strings are built on the first call only. The size must equal the number of
    // rows: a larger one would add pairs with an empty name, and an empty argument would then
    // match.
    static const std::array<std::pair<std::string_view, std::string>, 25> kNamedKeys = {{
        {"enter", "\r"},
        {"space", " "},
        {"backspace", "\b"},
        {"tab", "\t"},
        {"esc", "\x1B"},
        {"up", extendedKey(scan::kUp)},
        {"down", extendedKey(scan::kDown)},
        {"left", extendedKey(scan::kLeft)},
        {"right", extendedKey(scan::kRight)},
        {"home", extendedKey(scan::kHome)},
        {"end", extendedKey(scan::kEnd)},
        {"pgup", extendedKey(scan::kPageUp)},
        {"pgdn", extendedKey(scan::kPageDown)},
        {"ins", extendedKey(scan::kInsert)},
        {"del", extendedKey(scan::kDelete)},
        {"f1", extendedKey(scan::kF1)},
        {"f2", extendedKey(scan::kF2)},
        {"f3", extendedKey(scan::kF3)},
        {"f4", extendedKey(scan::kF4)},
        {"f5", extendedKey(scan::kF5)},
        {"f6", extendedKey(scan::kF6)},
        {"f7", extendedKey(scan::kF7)},
        {"f8", extendedKey(scan::kF8)},
        {"f9", extendedKey(scan::kF9)},
        {"f10", extendedKey(scan::kF10)},
    }};
    for (const auto& [keyName, key] : kNamedKeys) {
        if (keyName == name) {
            return key;
        }
    }
    return std::nullopt;
}

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

// A non-negative decimal number of seconds ("2", "0.25", ".5"), in whole microseconds,
// rounded to the nearest.
std::optional<std::int64_t> parseMicroseconds(std::string_view text) {
    const std::size_t point = text.find('.');
    // Without a point, find gives npos and substr takes the whole text, so "2" needs no case of
    // its own.
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // One side of the point may be empty, but not both: "2." and ".5" pass, "." does not. Nine
    // whole digits keep the result near 10^15 microseconds at most, well inside 64 bits.
    if ((whole.empty() && fraction.empty()) || whole.size() > kMaxWholeSecondDigits) {
        return std::nullopt;
    }
    std::int64_t microseconds = 0;
    for (char digit : whole) {
        if (!isDigit(digit)) {
            return std::nullopt;
        }
        microseconds = microseconds * 10 + (digit - '0');
    }
    // Every decimal is checked here, even those past the sixth that are never added, so
    // "1.0000000x" is refused.
    for (char digit : fraction) {
        if (!isDigit(digit)) {
            return std::nullopt;
        }
    }
    constexpr std::size_t kDecimals = 6;
    // Shifts in six decimals, taking zero for those not given: "0.25" goes 2, 25, 250, 2500,
    // 25000, 250000.
    for (std::size_t place = 0; place < kDecimals; ++place) {
        microseconds *= 10;
        if (place < fraction.size()) {
            microseconds += fraction[place] - '0';
        }
    }
    // The seventh decimal alone settles the rounding: "0.0000014" gives 1 and "0.0000015" gives 2.
    if (fraction.size() > kDecimals && fraction[kDecimals] >= '5') {
        ++microseconds;
    }
    return microseconds;
}

// "HH:MM:SS" or "HH:MM:SS.hh" as seconds since midnight.
std::optional<double> parseTimeOfDay(std::string_view text) {
    // Every index read below relies on these two lengths; positions 8 to 10 are touched only when
    // there are 11 characters.
    if (text.size() != 8 && text.size() != 11) {
        return std::nullopt;
    }
    const auto twoDigits = [&](std::size_t at) -> std::optional<int> {
        if (!isDigit(text[at]) || !isDigit(text[at + 1])) {
            return std::nullopt;
        }
        return (text[at] - '0') * 10 + (text[at + 1] - '0');
    };
    const auto hours = twoDigits(0);
    const auto minutes = twoDigits(3);
    const auto seconds = twoDigits(6);
    const auto hundredths = text.size() == 11 ? twoDigits(9) : std::optional<int>{0};
    // The optionals are tested before they are dereferenced, so the range checks must stay last.
    // Hundredths need none, as two digits cannot exceed 99.
    if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.') || !hours ||
        !minutes || !seconds || !hundredths || *hours > 23 || *minutes > 59 || *seconds > 59) {
        return std::nullopt;
    }
    // "12:30:15.50" gives 43200 + 1800 + 15 + 0.5 = 45015.5.
    return *hours * 3600.0 + *minutes * 60.0 + *seconds + *hundredths / 100.0;
}

std::string describeCodePoint(char32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

// Turns one script into events by walking its lines with a running time, now_, which keys and
// waits move forward and shots only read. Since it never goes back, events are appended in time
// order without sorting. The script is moved out at the end, so a parser serves for one text.
class ScriptParser {
  public:
    Script parse(std::string_view text) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            // Counted before the line is parsed, blank lines and remarks included, so that fail
            // names the line as an editor numbers it.
            ++lineNumber_;
            std::string_view line = text.substr(start, end - start);
            // Without this, a file with CR LF line ends would carry the CR into the argument, and
            // "key enter" would be an unknown name.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            parseLine(line);
            start = end + 1;
        }
        // Taken from the running time and not from the last event, so that a closing wait counts.
        script_.lastEventMicroseconds = now_;
        return std::move(script_);
    }

  private:
    // Never returns, which is why callers may dereference an optional right after the check that
    // calls it.
    [[noreturn]] void fail(const std::string& message) const {
        throw ScriptError(lineNumber_, message);
    }

    void parseLine(std::string_view line) {
        if (line.empty() || line.front() == '#') {
            return;
        }
        // Only the first space separates, so any more belong to the argument: "text", two spaces
        // and "a" type a space and then "a".
        const std::size_t space = line.find(' ');
        const std::string_view command = line.substr(0, space);
        if (space == std::string_view::npos) {
            fail("'" + std::string(command) + "' needs an argument after a blank");
        }
        const std::string_view argument = line.substr(space + 1);
        if (command == "clock") {
            setClock(argument);
        } else if (command == "gap") {
            // Moves no time by itself; the new gap is first used by the next key.
            gap_ = seconds(command, argument);
        } else if (command == "text") {
            for (char32_t codePoint : decode(argument)) {
                addKey(std::string(1, static_cast<char>(toCp437(codePoint))));
            }
        } else if (command == "key") {
            addKey(keyOf(argument));
        } else if (command == "wait") {
            advance(seconds(command, argument));
        } else if (command == "shot") {
            addShot(argument);
        } else {
            fail("unknown command '" + std::string(command) + "'");
        }
    }

    void setClock(std::string_view argument) {
        // The time is tested as well as the events because a wait moves it without adding an
        // event.
        if (!script_.events.empty() || now_ != 0) {
            fail("'clock' must come before any key, text, wait or shot");
        }
        const auto timeOfDay = parseTimeOfDay(argument);
        if (!timeOfDay) {
            fail("'clock' needs a time of day HH:MM:SS.hh, not '" + std::string(argument) + "'");
        }
        script_.startSecondsSinceMidnight = *timeOfDay;
    }

    std::int64_t seconds(std::string_view command, std::string_view argument) const {
        const auto microseconds = parseMicroseconds(argument);
        if (!microseconds) {
            fail("'" + std::string(command) + "' needs a non-negative number of seconds, not '" +
                 std::string(argument) + "'");
        }
        return *microseconds;
    }

    std::u32string decode(std::string_view text) const {
        auto codePoints = platform::decodeUtf8(text);
        if (!codePoints) {
            fail("the line is not UTF-8 text");
        }
        return std::move(*codePoints);
    }

    std::uint8_t toCp437(char32_t codePoint) const {
        const auto code = platform::typedCharacterToCp437(codePoint);
        if (!code) {
            fail("the character " + describeCodePoint(codePoint) + " has no code page 437 form");
        }
        return *code;
    }

    // A single character is that character's key; anything longer is a key name.
    std::string keyOf(std::string_view argument) const {
        // Counts characters, not bytes: an accented letter takes two bytes in UTF-8 but is still
        // one key.
        const std::u32string codePoints = decode(argument);
        if (codePoints.size() == 1) {
            return std::string(1, static_cast<char>(toCp437(codePoints.front())));
        }
        auto key = namedKey(argument);
        if (!key) {
            fail("unknown key name '" + std::string(argument) + "'");
        }
        return std::move(*key);
    }

    // Each step is below the bound, so the sum is checked before it could overflow.
    void advance(std::int64_t microseconds) {
        now_ += microseconds;
        if (now_ > kLongestScriptMicroseconds) {
            fail("the script lasts more than 999999999 seconds");
        }
    }

    void addKey(std::string key) {
        // The gap comes before the key, so at the default gap a script's first key falls at
        // 100,000 microseconds. With a gap of 0, keys share one moment and keep their script
        // order.
        advance(gap_);
        script_.events.push_back({.kind = ScriptEvent::Kind::Key,
                                  .atMicroseconds = now_,
                                  .key = std::move(key),
                                  .shotFile = {}});
    }

    void addShot(std::string_view file) {
        constexpr std::string_view kSuffix = ".png";
        // The name must be longer than the suffix, so ".png" alone is refused, and the comparison
        // heeds case, so "a.PNG" is too.
        if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) {
            fail("'shot' needs a file name ending in .png, not '" + std::string(file) + "'");
        }
        // A shot takes the current time without moving it. Right after a key it falls due in the
        // same delivery, before the game can act on that key, so a script needs a wait between
        // them to show the key's effect.
        script_.events.push_back({.kind = ScriptEvent::Kind::Shot,
                                  .atMicroseconds = now_,
                                  .key = {},
                                  .shotFile = std::string(file)});
    }

    Script script_;
    int lineNumber_ = 0;
    std::int64_t now_ = 0;
    std::int64_t gap_ = kDefaultGapMicroseconds;
};

}  // namespace

Script parseScript(std::string_view text) {
    return ScriptParser{}.parse(text);
}

}  // namespace platform::headless
