/*
 * Parses the given bytes as a replay script and turns whatever happens into one answer: nothing,
 * or a text naming the rule that failed. A script that parses goes through the timeline's rules, a
 * refused one through the rules for the refusal's message. Both report a failure by throwing a
 * private type, which the entry point catches and converts into the returned text.
 */
#include "replay_script_check.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "backends/headless/machine.h"
#include "backends/headless/replay.h"

namespace fuzz_checks {

namespace {

// Not derived from std::exception, so that checkReplayScript can tell a failed rule from an
// exception that the parser let out.
struct Broken {
    std::string what;
};

void require(bool holds, const std::string& what) {
    if (!holds) {
        throw Broken{what};
    }
}

// The replay adds its time-out to the script's end, so that must stay far from the limit of
// the microsecond count.
constexpr std::int64_t kLatestEnd =
    std::numeric_limits<std::int64_t>::max() - 2 * platform::headless::kTimeoutMicroseconds;

void checkTimeline(const platform::headless::Script& script) {
    require(script.startSecondsSinceMidnight >= 0 && script.startSecondsSinceMidnight < 86400,
            "the clock starts outside a day");
    // Starting from 0 also rejects a negative first time. Equal times pass, so a key and a shot
    // may share one moment.
    std::int64_t previous = 0;
    for (const platform::headless::ScriptEvent& event : script.events) {
        require(event.atMicroseconds >= previous, "the events are not in time order");
        previous = event.atMicroseconds;
        if (event.kind == platform::headless::ScriptEvent::Kind::Key) {
            // A poll gives one character, or code 0 and a scan code.
            const bool character = event.key.size() == 1 && event.key[0] != '\0';
            const bool extended = event.key.size() == 2 && event.key[0] == '\0';
            require(character || extended, "a key that no poll could give");
        } else {
            // More than four characters, so that ".png" with nothing before it does not pass.
            require(event.shotFile.size() > 4 && event.shotFile.ends_with(".png"),
                    "a shot without a .png file name");
        }
    }
    // With no events, previous is still 0, and this only asks that the end is not negative.
    require(script.lastEventMicroseconds >= previous, "the script ends before its last event");
    require(script.lastEventMicroseconds <= kLatestEnd, "the script ends too late to time out");
}

// The line number leads the message, as the replay tool prints it after the script's name.
void checkRefusal(const platform::headless::ScriptError& error, std::string_view bytes) {
    // Empty bytes count as one line, and text that ends in a line break has one more, empty, line
    // after it.
    const std::size_t lines =
        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    require(error.line() >= 1 && static_cast<std::size_t>(error.line()) <= lines,
            "the refusal names a line the script does not have");
    const std::string prefix = std::to_string(error.line()) + ": ";
    require(std::string_view(error.what()).starts_with(prefix) &&
                std::string_view(error.what()).size() > prefix.size(),
            "the refusal does not say its line and what is wrong");
}

}  // namespace

std::optional<std::string> checkReplayScript(std::string_view bytes) {
    try {
        // The inner try is needed because a handler does not catch what a handler beside it
        // throws: a Broken from checkRefusal reaches only the outer ones.
        try {
            checkTimeline(platform::headless::parseScript(bytes));
        } catch (const platform::headless::ScriptError& error) {
            checkRefusal(error, bytes);
        }
    } catch (const Broken& broken) {
        return broken.what;
    } catch (const std::exception& error) {
        return std::string("parsing threw: ") + error.what();
    }
    return std::nullopt;
}

}  // namespace fuzz_checks
