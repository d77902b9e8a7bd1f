#pragma once
// Replay scripts of whole "EL RETO" runs, typing the 32 phrases as they must read, for the
// end-to-end tests and the benchmark. A phrase that the game holds otherwise stops the cursor
// at the first difference, and the challenge never reaches its summary.

#include <cstdio>
#include <string>

#include "support/phrase_table.h"

namespace challenge_script {

inline constexpr int kPhrases = 32;

struct ChallengeTyping {
    std::string name = "ana";  // as typed at the name entry
    int wrongKeyPhrase = 0;    // the phrase typed with one wrong key first; 0 for none
    bool shots = true;         // a shot of every phrase, statistics screen and closing screen
};

inline std::string numbered(const char* stem, int phrase) {
    char file[32];
    std::snprintf(file, sizeof file, "%s-%02d.png", stem, phrase);
    return file;
}

// The phrase number 1 to 32 in code page 437.
inline std::string phrase(int number) {
    return phrase_table::cp437Of(phrase_table::kPhraseTexts[number - 1].text);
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
        script +=
            "text " + std::string(phrase_table::kPhraseTexts[number - 1].text) + "\nwait 0.1\n";
        script += shot(numbered("phrase", number));
        script += "key space\n" + shot(numbered("statistics", number));
        script += "key space\nwait 0.5\n";
    }
    script += shot("summary.png") + "key space\n" + shot("table.png") + "key space\n" +
              shot("question.png") + "key n\n";
    return script;
}

}  // namespace challenge_script
