// The game read aloud, through the headless machine: what the voice says over whole games, from
// the title to the end, as a player who cannot see the screen hears it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "keyboard/character_names.h"
#include "keyboard/key_map.h"
#include "support/challenge_script.h"
#include "voice/spoken_text.h"
#include "voiced_game.h"

namespace voice_test {
namespace {

// The literal is split before the final A because a hex escape takes in every hex digit after it,
// so "\xADA" would be read as one oversized escape. Texts are compared whole, so the "speak!" or
// "speak" in front is checked along with the words.
constexpr std::string_view kTitle =
    "speak! BIENVENIDOS AL CURSO DE MECANOGRAF\xC3\xAD"
    "A";
constexpr std::string_view kToMainMenu = "wait 0.5\nkey space\nwait 0.5\n";
// Enter alone is enough because the marker starts on the menu's first line, "Frase simple".
constexpr std::string_view kToSimplePhrase = "wait 0.5\nkey space\nwait 0.5\nkey enter\nwait 0.5\n";
constexpr std::string_view kToDifficultyMenu =
    "wait 0.5\nkey space\nwait 0.5\nkey down\nkey down\nkey down\nkey enter\nwait 0.5\n";
// Out of the game from the question after a phrase's statistics.
constexpr std::string_view kAfterStatistics = "wait 0.5\nkey space\nwait 0.5\nkey n\n";

struct NarrationCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* name;
    std::string script;
    std::vector<std::string> heard;  // in this order, other texts around them allowed
};

// GoogleTest finds this overload by the argument's namespace and prints the short name instead of
// the struct's contents.
void PrintTo(const NarrationCase& test, std::ostream* out) {
    *out << test.name;
}

// Whether the texts were said in this order, however many others came between.
testing::AssertionResult saidInOrder(const std::vector<std::string>& spoken,
                                     const std::vector<std::string>& heard) {
    auto from = spoken.begin();
    for (const std::string& text : heard) {
        from = std::find(from, spoken.end(), text);
        if (from == spoken.end()) {
            std::string all;
            for (const std::string& line : spoken) {
                all += "\n  " + line;
            }
            return testing::AssertionFailure() << "not said in order: " << text << "\nsaid:" << all;
        }
        // Stepping past the match makes a text listed twice need two utterances, as with "speak
        // Efectividad: 100 %" in the challenge case.
        ++from;
    }
    return testing::AssertionSuccess();
}

// Gets the phrase from a game driven by the given keys, which must end with the phrase on screen.
// The cases start with those same keys, so the phrase learned here is the one their own run has to
// show.
std::string phraseOf(std::string_view keysToExercise) {
    return exercise_test::scriptText(
        exercise_test::learnPhrase(std::string(keysToExercise) + "wait 0.1\n"));
}

// The UTF-8 characters of a text, one string each.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t index = 0; index < text.size();) {
        std::size_t length = 1;
        // Bytes of the form 10xxxxxx continue a character: "é" is C3 A9, so the length grows to 2.
        // Starting from 1 means the outer loop moves on whatever the byte is.
        while (index + length < text.size() && (text[index + length] & 0xC0) == 0x80) {
            ++length;
        }
        out.push_back(text.substr(index, length));
        index += length;
    }
    return out;
}

// The statistics of a phrase typed right, one key every gap: its time runs from the first key
// to the last.
double typingSeconds(const std::string& phrase, double gap) {
    // The first key starts the clock, so n characters span n - 1 gaps: 11 characters at 0.2 s take
    // 2.0 s. The phrase needs at least two characters, since perMinuteLine divides by this time.
    return static_cast<double>(characters(phrase).size() - 1) * gap;
}

std::string timeLine(const std::string& phrase, double gap) {
    char line[64];
    std::snprintf(line, sizeof line, "speak! Tiempo empleado: %.1f segundos",
                  typingSeconds(phrase, gap));
    return line;
}

std::string perMinuteLine(const std::string& label, const std::string& phrase, double gap) {
    const auto keys = static_cast<double>(characters(phrase).size());
    // All the characters count although the time covers one gap fewer: 11 keys in 2.0 s give 660 /
    // 2.0 = 330. The figure is cut to a whole number, and the tiny addition keeps a quotient that
    // lands just under 330 from becoming 329.
    const int perMinute = static_cast<int>(60 * keys / typingSeconds(phrase, gap) + 1e-9);
    return "speak " + label + " por minuto: " + std::to_string(perMinute);
}

// The two phrases are learned by playing while the parameterised tests are being registered,
// before any test body runs.
std::vector<NarrationCase> narrationCases() {
    const std::string simplePhrase = phraseOf(std::string(kToSimplePhrase) + "key space\n");
    // Two steps down choose the third difficulty, "Soy una bestia parda", and the space answers
    // the prompt to get ready. The race case types at 0.5 s a key, slow enough to lose.
    const std::string combatKeys =
        std::string(kToDifficultyMenu) + "key down\nkey down\nkey enter\nwait 0.5\nkey space\n";
    const std::string combatPhrase = phraseOf(combatKeys);
    return {
        {"MenuAsTheMarkerMoves",
         std::string(kToMainMenu) +
             "key up\nkey down\nkey down\nkey up\nkey down\nkey down\nkey down\nkey down\n"
             "key down\nkey enter\n",
         {std::string(kTitle), "speak DE DOVU ZOZE", "speak! Frase simple, 1 de 6",
          "speak! Frase mix, 2 de 6", "speak! El reto, 3 de 6", "speak! Frase mix, 2 de 6",
          "speak! El reto, 3 de 6", "speak! Nefa combate, 4 de 6", "speak! Puntuaciones, 5 de 6",
          "speak! Salir, 6 de 6"}},
        {"PhraseAndItsStatistics",
         std::string(kToSimplePhrase) + "key space\ngap 0.2\ntext " + simplePhrase +
             "\nwait 0.5\nkey space\n" + std::string(kAfterStatistics),
         {"speak! Frase simple, 1 de 6", "speak! Pulsa una tecla cuando est\xC3\xA9s preparado...",
          "speak! " + simplePhrase, "speak! Pega un teclazo para ver las estad\xC3\xADsticas...",
          timeLine(simplePhrase, 0.2), perMinuteLine("Pulsaciones", simplePhrase, 0.2),
          perMinuteLine("Pulsaciones correctas", simplePhrase, 0.2), "speak Efectividad: 100 %",
          "speak \xC2\xBF"
          "Continuamos (s/n)?"}},
        {"DifficultyMenuAndTheRaceLost",
         combatKeys + "gap 0.5\ntext " + combatPhrase + "\nwait 0.5\nkey space\nwait 0.5\n" +
             "key space\n" + std::string(kAfterStatistics),
         {"speak! Nefa combate, 4 de 6", "speak! Tengo una hernia, 1 de 3",
          "speak! Puedo hacerlo, 2 de 3", "speak! Soy una bestia parda, 3 de 3",
          "speak! " + combatPhrase, "speak! \xC2\xA1HAS PERDIDO, SI ES QUE NO VALES PARA NADA...!",
          "speak! Pega un teclazo para ver las estad\xC3\xADsticas...", timeLine(combatPhrase, 0.5),
          perMinuteLine("Pulsaciones", combatPhrase, 0.5)}},
        {"TheTimeLimit",
         std::string(kToSimplePhrase) + "key space\ntext " + simplePhrase.substr(0, 2) +
             "\nwait 100\nkey space\nwait 0.5\nkey down\nkey down\nkey down\nkey down\nkey down\n"
             "key enter\n",
         {"speak! " + simplePhrase,
          "speak! Me parece que lo tuyo no es la mecanograf\xC3\xAD"
          "a...",
          "speak! Frase simple, 1 de 6", "speak! Salir, 6 de 6"}},
        {"WholeChallengeWithNameAndTable",
         challenge_script::challengeScript({.name = "ana", .shots = false}),
         {"speak! El reto, 3 de 6", "speak! \xC2\xBFME DICES TU NOMBRE, POR FAVOR?", "speak A",
          "speak! AN", "speak! ANA",
          "speak \xC2\xBF"
          "Est\xC3\xA1 correcto?",
          "speak! Soy el gran pichote.", "speak PUNTOS 0", "speak Efectividad: 100 %",
          "speak! Los heavies tambi\xC3\xA9n lloran.", "speak! CALIFICACION GLOBAL",
          "speak Efectividad: 100 %", "speak Puntuacion: 40927", "speak! MAESTROS DEL TECLEO",
          "speak 1 40927 ANA", "speak 2 0", "speak 5 0",
          "speak! \xC2\xBF"
          "CONTINUAMOS (S/N)?"}},
    };
}

class Narration : public testing::TestWithParam<NarrationCase> {};

TEST_P(Narration, SaysTheScreensTexts) {
    VoicedGame game(GetParam().script);
    EXPECT_EQ(game.run(), 0);
    EXPECT_TRUE(saidInOrder(game.spoken(), GetParam().heard));
}

// The prefix names this suite Voice/Narration, apart from the plain Narration suite of the TESTs
// below, which has another fixture class; GoogleTest wants one fixture class per suite.
INSTANTIATE_TEST_SUITE_P(Voice, Narration, testing::ValuesIn(narrationCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The name of each character a phrase may ask for, as a teacher spells it out.
const std::map<std::string, std::string> kCharacterNames = {
    {"a", "a"},           {"b", "be"},          {"c", "ce"},          {"d", "de"},
    {"e", "e"},           {"f", "efe"},         {"g", "ge"},          {"h", "hache"},
    {"i", "i"},           {"j", "jota"},        {"k", "ka"},          {"l", "ele"},
    {"m", "eme"},         {"n", "ene"},         {"o", "o"},           {"p", "pe"},
    {"q", "cu"},          {"r", "erre"},        {"s", "ese"},         {"t", "te"},
    {"u", "u"},           {"v", "uve"},         {"w", "uve doble"},   {"x", "equis"},
    {"y", "i griega"},    {"z", "zeta"},        {" ", "espacio"},     {",", "coma"},
    {".", "punto"},       {"á", "a con tilde"}, {"é", "e con tilde"}, {"í", "i con tilde"},
    {"ó", "o con tilde"}, {"ú", "u con tilde"}, {"ñ", "eñe"},         {"Ñ", "eñe mayúscula"},
};

// The spoken name of one UTF-8 character of a phrase.
std::string expectedName(const std::string& character) {
    const auto named = kCharacterNames.find(character);
    if (named != kCharacterNames.end()) {
        return named->second;
    }
    // Plain capitals are built from the small letter's name, "N" giving "ene mayúscula". "Ñ" takes
    // two bytes in UTF-8, so it has its own entry in the table.
    if (character.size() == 1 && character[0] >= 'A' && character[0] <= 'Z') {
        const std::string small(1, static_cast<char>(character[0] - 'A' + 'a'));
        return kCharacterNames.at(small) + " mayúscula";
    }
    // The failure is not fatal, so the remaining characters are still checked.
    ADD_FAILURE() << "no spoken name expected for '" << character << "'";
    return "";
}

TEST(Narration, EveryKeyOfTheKeyboardHasItsName) {
    for (const keyboard::KeyMapEntry& entry : keyboard::keyMap()) {
        for (const std::string_view key : entry.accepted) {
            // Empty entries have no first byte to look up.
            if (!key.empty()) {
                // Accented letters have codes above 127, which would turn negative where char is
                // signed.
                const auto code = static_cast<unsigned char>(key[0]);
                EXPECT_EQ(keyboard::characterName(code),
                          expectedName(exercise_test::scriptText(key)));
            }
        }
    }
}

TEST(Narration, EveryWrongKeyOfTheChallengeSaysTheCharacterExpected) {
    // Each character of the 32 phrases typed after a wrong key: "q", or "z" where "q" is right;
    // the keys come slower than the wrong key's sound, so that none is lost while it plays.
    std::string script =
        "key space\nwait 0.5\nkey down\nkey down\nkey enter\nwait 0.5\ntext ana\nkey enter\n"
        "key s\nwait 0.5\n";
    // One list per phrase: the phrase itself, then the name of each of its characters in order.
    std::vector<std::vector<std::string>> expected;
    for (int number = 1; number <= challenge_script::kPhrases; ++number) {
        const std::string phrase(phrase_table::kPhraseTexts[number - 1].text);
        std::string typing;
        std::vector<std::string> names = {"speak! " + phrase};
        for (const std::string& character : characters(phrase)) {
            // For "sq" this types "qszq", and the names expected are "ese" and "cu": the wrong key
            // brings the name, the right key after it adds nothing.
            typing += (character == "q" ? "z" : "q") + character;
            names.push_back("speak! " + expectedName(character));
        }
        expected.push_back(names);
        // The first space starts the phrase; the two after it pass the closing message and the
        // statistics.
        script += "gap 0.1\nkey space\ngap 0.05\ntext " + typing + "\ngap 0.1\nwait 0.1\n" +
                  "key space\nkey space\nwait 0.5\n";
    }
    // The spaces leave the overall result and the high-score table, and "n" declines to continue,
    // which lets the run end with status 0.
    script += "key space\nkey space\nkey n\n";
    VoicedGame game(script);
    ASSERT_EQ(game.run(), 0);

    // From each phrase to the message after it, leaving out the score.
    const std::vector<std::string> spoken = game.spoken();
    auto from = spoken.begin();
    for (const std::vector<std::string>& names : expected) {
        // The search goes on from where the last phrase ended, so the phrases must also come in
        // the table's order.
        from = std::find(from, spoken.end(), names.front());
        // Stops the test here, because the loop below would otherwise compare an empty list for
        // this phrase and each later one.
        ASSERT_NE(from, spoken.end()) << names.front();
        std::vector<std::string> heard;
        for (; from != spoken.end() && from->find("Pega un teclazo") == std::string::npos; ++from) {
            if (from->rfind("speak PUNTOS", 0) != 0) {
                heard.push_back(*from);
            }
        }
        // Unlike saidInOrder, this compares the whole list, so a missing, repeated or extra
        // utterance fails.
        EXPECT_EQ(heard, names);
    }
}

}  // namespace
}  // namespace voice_test
