/*
 * Checks parseScript, which turns the text of a replay script into timed key and shot events, an
 * end time and a starting time of day. The scripts are kept in tables: the events of good ones are
 * flattened by eventsOf and describe into one string and compared, while bad ones must throw a
 * ScriptError that names the line and the reason. The expected times follow a running clock in
 * whole microseconds that starts at 0. A gap passes before each key or character of text, a wait
 * adds its own time, and a shot is stamped with the moment reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/replay.h"

namespace {

using platform::headless::ScriptEvent;

// An event as the tables below write it: a key's bytes, or "shot " and the file name.
struct Expected {
    std::int64_t atMicroseconds = 0;
    std::string what;
};

std::vector<Expected> eventsOf(const platform::headless::Script& script) {
    std::vector<Expected> events;
    for (const ScriptEvent& event : script.events) {
        // Whatever is not a key is taken for a shot, so a new kind of event would need a branch of
        // its own here.
        events.push_back({event.atMicroseconds, event.kind == ScriptEvent::Kind::Key
                                                    ? event.key
                                                    : "shot " + event.shotFile});
    }
    return events;
}

std::string describe(const std::vector<Expected>& events) {
    std::string text;
    for (const Expected& event : events) {
        // PrintToString escapes unprintable bytes, so a failure shows a key such as \xA4 or a
        // carriage return legibly. Joining all events into one string also spares Expected a
        // comparison operator.
        text +=
            std::to_string(event.atMicroseconds) + ":" + testing::PrintToString(event.what) + " ";
    }
    return text;
}

struct GoodScript {
    const char* name;
    std::string text;
    std::vector<Expected> events;
    // Where the script's time stands at its end, which can be later than the last event: "key a"
    // and "wait 2" end at 2,100,000 though the key came at 100,000.
    std::int64_t endMicroseconds;
};

TEST(ReplayScriptTest, ParsesGoodScripts) {
    // Without a "gap" line the gap is 0.1 s, so a first key comes at 100,000. In "gap and wait",
    // 0.25 s brings "a", then 1.5 s of waiting and another gap bring "b" at 2,000,000. The number
    // forms show rounding to the nearest microsecond: 0.0000015 counts as 2 and 0.0000014 as 1,
    // which with 3, 0.5 and 7 seconds makes 10,500,003.
    const GoodScript kScripts[] = {
        {"empty", "", {}, 0},
        {"comments and blank lines", "# the title\n\n#key a\nkey a\n\n", {{100'000, "a"}}, 100'000},
        {"keys one gap apart",
         "key a\nkey B\nkey 7",
         {{100'000, "a"}, {200'000, "B"}, {300'000, "7"}},
         300'000},
        {"a single character is itself, even a name's first letter or #",
         "key e\nkey #\nkey  ",
         {{100'000, "e"}, {200'000, "#"}, {300'000, " "}},
         300'000},
        {"accented keys as code page 437",
         "key \xC3\xB1\nkey \xC3\x91\nkey \xC3\xA1\nkey \xC2\xBF\nkey \xC2\xA1",
         {{100'000, "\xA4"},
          {200'000, "\xA5"},
          {300'000, "\xA0"},
          {400'000, "\xA8"},
          {500'000, "\xAD"}},
         500'000},
        {"text keeps every blank after the first space",
         "text  a b ",
         {{100'000, " "}, {200'000, "a"}, {300'000, " "}, {400'000, "b"}, {500'000, " "}},
         500'000},
        {"text of accented letters",
         "text \xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA",
         {{100'000, "\x82"}, {200'000, "\xA1"}, {300'000, "\xA2"}, {400'000, "\xA3"}},
         400'000},
        {"an empty text types nothing", "text \nkey a", {{100'000, "a"}}, 100'000},
        {"gap and wait",
         "gap 0.25\nkey a\nwait 1.5\nkey b\ngap 0\nkey c\nshot x.png",
         {{250'000, "a"}, {2'000'000, "b"}, {2'000'000, "c"}, {2'000'000, "shot x.png"}},
         2'000'000},
        {"a shot takes no time",
         "shot a.png\nkey a\nshot b.png",
         {{0, "shot a.png"}, {100'000, "a"}, {100'000, "shot b.png"}},
         100'000},
        {"a wait at the end counts", "key a\nwait 2", {{100'000, "a"}}, 2'100'000},
        {"number forms",
         "wait 3\nwait .5\nwait 0.0000015\nwait 0.0000014\nwait 007.",
         {},
         10'500'003},
        {"lines ending in CR LF",
         "key a\r\ntext b c\r\n",
         {{100'000, "a"}, {200'000, "b"}, {300'000, " "}, {400'000, "c"}},
         400'000},
    };
    for (const GoodScript& good : kScripts) {
        SCOPED_TRACE(good.name);
        const platform::headless::Script script = platform::headless::parseScript(good.text);
        EXPECT_EQ(describe(eventsOf(script)), describe(good.events));
        EXPECT_EQ(script.lastEventMicroseconds, good.endMicroseconds);
        // None of these scripts has a "clock" line, so each starts at noon, 43,200 seconds after
        // midnight.
        EXPECT_EQ(script.startSecondsSinceMidnight, 12 * 3600);
    }
}

TEST(ReplayScriptTest, NamedKeys) {
    // Cursor, editing and function keys are two bytes, a zero and a code. Their strings are built
    // with an explicit length of 2, since building from the bare literal would stop at the zero
    // and give an empty key.
    const std::pair<const char*, std::string> kNames[] = {
        {"enter", "\r"},
        {"space", " "},
        {"backspace", "\b"},
        {"tab", "\t"},
        {"esc", "\x1B"},
        {"up", std::string("\0H", 2)},
        {"down", std::string("\0P", 2)},
        {"left", std::string("\0K", 2)},
        {"right", std::string("\0M", 2)},
        {"home", std::string("\0G", 2)},
        {"end", std::string("\0O", 2)},
        {"pgup", std::string("\0I", 2)},
        {"pgdn", std::string("\0Q", 2)},
        {"ins", std::string("\0R", 2)},
        {"del", std::string("\0S", 2)},
        {"f1", std::string("\0;", 2)},
        {"f2", std::string("\0<", 2)},
        {"f9", std::string("\0C", 2)},
        {"f10", std::string("\0D", 2)},
    };
    for (const auto& [name, key] : kNames) {
        const platform::headless::Script script =
            platform::headless::parseScript(std::string("key ") + name);
        // Stops the test here if there is no event, because the next line reads events[0].
        ASSERT_EQ(script.events.size(), 1U) << name;
        EXPECT_EQ(script.events[0].key, key) << name;
    }
}

TEST(ReplayScriptTest, ClockSetsTheStartOnlyBeforeAnyEvent) {
    // A "gap" line may stand before "clock" because it only sets a length and takes no time; a
    // "wait" there is refused, as the table of bad scripts shows. 08:30:00.05 is 8 * 3600 + 30 *
    // 60 + 0.05 = 30600.05.
    const std::pair<const char*, double> kClocks[] = {
        {"clock 23:59:59.99\nkey a", 86399.99},
        {"clock 00:00:00", 0},
        {"# a comment first\ngap 1\nclock 08:30:00.05\nkey a", 30600.05},
    };
    for (const auto& [text, start] : kClocks) {
        // Hundredths of a second have no exact binary form, so the comparison allows for the last
        // few bits.
        EXPECT_DOUBLE_EQ(platform::headless::parseScript(text).startSecondsSinceMidnight, start)
            << text;
    }
}

struct BadScript {
    std::string text;
    int line;
    std::string message;  // a part of the error's text
};

TEST(ReplayScriptTest, RefusesMalformedLinesNamingTheLine) {
    // Key names are matched exactly, so a capital letter or a trailing blank makes a name unknown.
    // A blank before the command leaves an empty command word. The times must be plain decimals,
    // without sign or exponent, and below a limit that 1000000000 seconds passes.
    const BadScript kScripts[] = {
        {"key foo", 1, "unknown key name 'foo'"},
        {"key a\n# fine\n\nkey Enter", 4, "unknown key name 'Enter'"},
        {"key enter ", 1, "unknown key name 'enter '"},
        {"key \xE2\x82\xAC", 1, "U+20AC has no code page 437 form"},
        {"key \t", 1, "U+0009 has no code page 437 form"},
        {"text se\xC3\xB1or \xE2\x82\xAC", 1, "U+20AC has no code page 437 form"},
        {"text \xC3", 1, "not UTF-8"},
        {"key", 1, "'key' needs an argument"},
        {"text", 1, "'text' needs an argument"},
        {"jump 3", 1, "unknown command 'jump'"},
        {" key a", 1, "unknown command ''"},
        {"wait -1", 1, "non-negative number of seconds, not '-1'"},
        {"wait ", 1, "non-negative number"},
        {"wait .", 1, "non-negative number"},
        {"wait 1e3", 1, "non-negative number"},
        {"wait 1.2.3", 1, "non-negative number"},
        {"gap abc", 1, "'gap' needs a non-negative number"},
        {"wait 1000000000", 1, "non-negative number"},
        {"key a\nclock 10:00:00", 2, "'clock' must come before"},
        {"wait 1\nclock 10:00:00", 2, "'clock' must come before"},
        {"shot a.png\nclock 10:00:00", 2, "'clock' must come before"},
        {"clock 24:00:00", 1, "HH:MM:SS.hh"},
        {"clock 9:00:00", 1, "HH:MM:SS.hh"},
        {"clock 10:60:00", 1, "HH:MM:SS.hh"},
        {"clock 10:00:00.5", 1, "HH:MM:SS.hh"},
        {"clock 10-00-00", 1, "HH:MM:SS.hh"},
        {"shot picture.bmp", 1, "ending in .png"},
        {"shot .png", 1, "ending in .png"},
    };
    for (const BadScript& bad : kScripts) {
        SCOPED_TRACE(testing::PrintToString(bad.text));
        try {
            platform::headless::parseScript(bad.text);
            // Records the failure without leaving the function, so the scripts after this one are
            // still tried.
            ADD_FAILURE() << "accepted";
        } catch (const platform::headless::ScriptError& error) {
            EXPECT_EQ(error.line(), bad.line);
            const std::string what = error.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // must begin with the line number and a colon, as in "4: ".
            EXPECT_EQ(what.rfind(std::to_string(bad.line) + ": ", 0), 0U) << what;
            // Only a part is looked for, so the wording around it can change without touching the
            // table.
            EXPECT_NE(what.find(bad.message), std::string::npos) << what;
        }
    }
}

}  // namespace
