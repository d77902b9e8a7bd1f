#pragma once
// Replay scripts of whole "EL RETO" runs, typed from the game's own phrase table, for the
// end-to-end tests and the benchmark.

#include <cstdio>
#include <string>

#include "exercise/phrases.h"
#include "game/game_state.h"
#include "platform/cp437.h"

namespace challenge_script {

inline constexpr int kPhrases = 32;

struct ChallengeTyping {
    std::string name = "ana";  // as typed at the name entry
    int wrongKeyPhrase = 0;    // the phrase typed with one wrong key first; 0 for none
    bool shots = true;         // a shot of every phrase, statistics screen and closing screen
};

// Code page 437 text as UTF-8, the encoding of scripts.
inline std::string toUtf8(const std::string& cp437) {
    std::string utf8;
    for (const char byte : cp437) {
        const char32_t point = platform::cp437ToUnicode(static_cast<std::uint8_t>(byte));
        if (point < 0x80) {
            utf8 += static_cast<char>(point);
        } else if (point < 0x800) {
            utf8 += static_cast<char>(0xC0 | (point >> 6));
            utf8 += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (point >> 12));
            utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return utf8;
}

inline std::string numbered(const char* stem, int phrase) {
    char file[32];
    std::snprintf(file, sizeof file, "%s-%02d.png", stem, phrase);
    return file;
}

// The phrase as the game holds it, number 1 to 32.
inline std::string phrase(int number) {
    game::GameState state;
    exercise::fillPhraseTable(state);
    return state.phrases[static_cast<std::size_t>(number)];
}

// From the title to the end of the program: "EL RETO" from the menu, the name, the 32 phrases
// typed one key every 0.1 s, the summary, the table and "n" at the last question. Every mode
// change is followed by a pause that swallows keys, hence the waits of half a second.
// Shots: "phrase-NN.png" with the phrase typed, "statistics-NN.png", "summary.png",
// "table.png" and "question.png".
inline std::string challengeScript(const ChallengeTyping& typing) {
    const auto shot = [&](const std::string& file) {
        return typing.shots ? "wait 0.05\nshot " + file + "\n" : std::string();
    };
    std::string script = "key space\nwait 0.5\nkey down\nkey down\nkey enter\nwait 0.5\n";
    script += "text " + typing.name + "\nkey enter\nkey s\nwait 0.5\n";
    for (int number = 1; number <= kPhrases; ++number) {
        script += "key space\n";
        if (number == typing.wrongKeyPhrase) {
            // No phrase begins with a "q".
            script += "key q\n";
        }
        script += "text " + toUtf8(phrase(number)) + "\nwait 0.1\n";
        script += shot(numbered("phrase", number));
        script += "key space\n" + shot(numbered("statistics", number));
        script += "key space\nwait 0.5\n";
    }
    script += shot("summary.png") + "key space\n" + shot("table.png") + "key space\n" +
              shot("question.png") + "key n\n";
    return script;
}

}  // namespace challenge_script
