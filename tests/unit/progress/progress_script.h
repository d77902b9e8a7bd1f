#pragma once
// Scripts for the history's end-to-end tests: the way from the title to an exercise's ready
// prompt, and the phrase the game chooses there, learnt in a first run that stops at the prompt
// (the same keys at the same times make the game choose the same phrase again).

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "support/memory_file_store.h"
#include "support/exercise_machine.h"
#include "support/phrase_table.h"
#include "support/progress_game.h"

namespace progress_test {

// The title, then FRASE SIMPLE chosen from the menu, and the ready prompt.
inline constexpr std::string_view kToSimplePrompt = "key space\nwait 0.5\nkey enter\nwait 0.5\n";
// The title, then NEFA COMBATE at SOY UNA BESTIA PARDA, and the ready prompt.
inline constexpr std::string_view kToFastCombatPrompt =
    "key space\nwait 0.5\nkey down\nkey down\nkey down\nkey enter\nwait 0.5\nkey down\n"
    "key down\nkey enter\nwait 0.5\n";

// The phrase (code page 437) that the game shows after the ready key that follows the prefix.
// The game chooses it by the clock, so the prefix's keys and waits must be those of the run that
// types it; its shots, which take no time, are left out.
inline std::string phraseAfter(std::string_view prefix) {
    std::string keys;
    for (std::size_t start = 0; start < prefix.size();) {
        const std::size_t end = prefix.find('\n', start);
        const std::string_view line = prefix.substr(start, end - start + 1);
        if (!line.starts_with("shot ")) {
            keys += line;
        }
        start = end == std::string_view::npos ? prefix.size() : end + 1;
    }
    test_support::MemoryFileStore store;
    test_support::ProgressGame game(keys + "key space\nwait 0.1\nshot p.png\n", store);
    game.run(1);
    return exercise_test::phraseOnScreen(game.shots().at(0));
}

// The number 1 to 32 of a phrase of the game's table, 0 for none.
inline int phraseIndexOf(std::string_view cp437) {
    for (const phrase_table::PhraseText& phrase : phrase_table::kPhraseTexts) {
        if (phrase_table::cp437Of(phrase.text) == cp437) {
            return phrase.number;
        }
    }
    return 0;
}

// A script line that types code page 437 text.
inline std::string typing(std::string_view cp437) {
    return "text " + exercise_test::scriptText(cp437) + "\n";
}

// The seconds of the script's timeline at its last event.
inline double scriptSeconds(std::string_view script) {
    return static_cast<double>(platform::headless::parseScript(script).lastEventMicroseconds) / 1e6;
}

// A wait that puts the next key, one gap of 0.1 s on, half a second past a whole second, so that
// what is dated just after that key has a second that is known.
inline std::string waitToHalfSecond(std::string_view script) {
    const double next = scriptSeconds(script) + 0.1;
    const double wait = 0.5 - (next - static_cast<double>(static_cast<std::int64_t>(next)));
    char line[32];
    std::snprintf(line, sizeof line, "wait %.2f\n", wait < 0.05 ? wait + 1 : wait);
    return line;
}

// The date and time the twin gives at the script's whole second after `seconds` from the start
// at 12:00:00 of its first day.
inline std::string twinDateAt(double seconds) {
    const auto whole = static_cast<std::int64_t>(seconds) + 12 * 3600;
    char text[64];
    std::snprintf(text, sizeof text, "2026-01-05T%02lld:%02lld:%02lld+00:00",
                  static_cast<long long>(whole / 3600), static_cast<long long>(whole / 60 % 60),
                  static_cast<long long>(whole % 60));
    return text;
}

}  // namespace progress_test
