#include "random_player.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace soak_test {

namespace {

constexpr std::int64_t kMillisecond = 1000;
constexpr std::int64_t kSecond = 1000 * kMillisecond;
// A screen that shows the same text this long while the player types has stopped: the longest
// a screen lasts is a phrase left alone before its first counted key (at most a long pause of
// the player) and then the 99 seconds of its time limit.
constexpr std::int64_t kLongestScene = 300 * kSecond;
constexpr int kBurstKeys = 50;
constexpr std::size_t kLongestPhrase = 55;

// The main menu's lines and the difficulty menu's, by the y of their marker.
const std::vector<int> kMainMenuYs = {56, 72, 88, 104, 120, 136};
const std::vector<int> kDifficultyYs = {80, 96, 112};
constexpr int kMainMarkerX = 93;        // inside the marker's shaft
constexpr int kDifficultyMarkerX = 78;  // the same arrow 15 pixels further left
enum MenuItem { kSimple, kMix, kChallenge, kCombat, kHighScores, kExit };

const std::string kUp = platform::extendedKey(platform::scan::kUp);
const std::string kDown = platform::extendedKey(platform::scan::kDown);

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

const char* sceneName(Scene scene) {
    static constexpr std::array<const char*, 15> kNames = {
        "unknown",      "title",   "main menu",   "difficulty menu", "name typing",
        "name confirm", "ready",   "typing",      "message",         "statistics",
        "continue",     "summary", "high scores", "challenge end",   "fatal stop",
    };
    return kNames[static_cast<std::size_t>(scene)];
}

RandomPlayer::RandomPlayer(std::uint64_t seed, const platform::ScreenDevice& screen,
                           const Plan& plan)
    : screen_(screen), random_(seed), plan_(plan), visitsLeft_(plan.visits) {
    skill_ = std::uniform_real_distribution<double>(0.6, 1.0)(random_);
    typingGap_ = std::uniform_int_distribution<std::int64_t>(20, 250)(random_) * kMillisecond;
}

void RandomPlayer::fault(const std::string& what) {
    char when[32];
    std::snprintf(when, sizeof when, "%.5f s", static_cast<double>(now_) / kSecond);
    report_.faults.push_back(std::string(sceneName(scene_)) + " at " + when + ": " + what);
}

void RandomPlayer::poll(platform::KeyBuffer& keys, std::int64_t nowMicroseconds) {
    now_ = nowMicroseconds;
    if (keys.size() > platform::KeyBuffer::kCapacity) {
        fault("the type-ahead buffer holds " + std::to_string(keys.size()) + " keys");
    }
    if (now_ < nextMoveAt_) {
        return;
    }
    const Scene scene = look();
    std::string text;
    for (int row = 1; row <= screen_.textRows(); ++row) {
        text += screen_.rowText(row);
    }
    if (scene != scene_ || text != sceneText_) {
        if (scene != scene_) {
            ++report_.scenes[scene];
            menuTarget_ = -1;
            nameLength_ = -1;
            if (scene == Scene::HighScores) {
                const bool fromChallenge = lastKnownScene_ == Scene::Summary;
                report_.offers.push_back(
                    {fromChallenge ? report_.finalScore.value_or(-1) : 0, fromChallenge});
            }
            if (scene != Scene::Unknown) {
                lastKnownScene_ = scene;
            }
        }
        scene_ = scene;
        sceneText_ = std::move(text);
        sceneSince_ = now_;
        checkScreen(scene);
    } else if (now_ - sceneSince_ > kLongestScene) {
        throw GameHangs{std::string(sceneName(scene)) + " unchanged for " +
                        std::to_string((now_ - sceneSince_) / kSecond) + " s"};
    }
    act(scene, keys);
    nextMoveAt_ = now_ + nextGap(scene);
}

Scene RandomPlayer::look() const {
    const auto has = [this](int row, std::string_view text) {
        return row <= screen_.textRows() && contains(screen_.rowText(row), text);
    };
    for (int row = 1; row <= screen_.textRows(); ++row) {
        if (has(row, "Hit any key to return to system")) {
            return Scene::FatalStop;
        }
    }
    if (screen_.mode() == platform::ScreenMode::Mode13) {
        if (has(12, "BIENVENIDOS")) {
            return Scene::Title;
        }
        if (has(8, "FRASE SIMPLE") && has(18, "SALIR")) {
            return Scene::MainMenu;
        }
        if (has(11, "TENGO UNA HERNIA")) {
            return Scene::DifficultyMenu;
        }
        if (has(12, "ME DICES TU NOMBRE")) {
            return has(20, "correcto?") ? Scene::NameConfirm : Scene::NameTyping;
        }
        if (has(1, "MAESTROS DEL TECLEO")) {
            return Scene::HighScores;
        }
        if (has(13, "CONTINUAMOS (S/N)?")) {
            return Scene::ChallengeEndPrompt;
        }
        return Scene::Unknown;
    }
    if (has(1, "CALIFICACION GLOBAL")) {
        return Scene::Summary;
    }
    if (has(13, "Tiempo empleado:")) {
        return has(25, "Continuamos (s/n)?") ? Scene::ContinuePrompt : Scene::Statistics;
    }
    if (has(20, "Pulsa una tecla")) {
        return Scene::Ready;
    }
    if (has(20, "Me parece") || has(20, "HAS PERDIDO") || has(20, "ME HAS GANADO") ||
        has(20, "Pega un teclazo")) {
        return Scene::Message;
    }
    if (!trimmed(screen_.rowText(2)).empty()) {
        return Scene::Typing;
    }
    return Scene::Unknown;
}

// The figures of a screen must make sense: no negative score, time or rate, an effectiveness
// of at most 100, no number too wide for its place.
void RandomPlayer::checkScreen(Scene scene) {
    const auto row = [this](int number) { return screen_.rowText(number); };
    if (scene == Scene::Typing && contains(row(1), "PUNTOS")) {
        const std::string score = trimmed(row(2).substr(59, 11));
        if (score.empty() || score.find_first_not_of("0123456789") != std::string::npos) {
            fault("the score is shown as '" + score + "'");
        }
    }
    if (scene == Scene::Statistics || scene == Scene::ContinuePrompt || scene == Scene::Summary) {
        // Only the time goes through a picture, whose overflow shows as "%".
        for (int number = 13; number <= 16; ++number) {
            if (contains(row(number), "-") || (number == 13 && contains(row(number), "%"))) {
                fault("statistics line '" + trimmed(row(number)) + "'");
            }
        }
        const std::string effectiveness = row(16);
        const std::size_t at = effectiveness.find("Efectividad:");
        if (at == std::string::npos ||
            std::atoi(effectiveness.c_str() + at + std::string_view("Efectividad:").size()) > 100) {
            fault("effectiveness line '" + trimmed(effectiveness) + "'");
        }
    }
    if (scene == Scene::Summary) {
        const std::string line = row(17);
        const std::size_t at = line.find("Puntuacion:");
        if (at == std::string::npos) {
            fault("no score under the summary");
            return;
        }
        // The plain number form, which turns to the exponent form from 10,000,000 on.
        const std::string score = trimmed(line.substr(at + std::string_view("Puntuacion:").size()));
        char* end = nullptr;
        const double value = std::strtod(score.c_str(), &end);
        if (score.empty() || *end != '\0' || !(value >= 0)) {
            fault("the final score is shown as '" + score + "'");
            return;
        }
        report_.finalScore = value;
    }
    if (scene == Scene::FatalStop) {
        for (int number = 2; number <= screen_.textRows(); ++number) {
            if (contains(row(number), "Hit any key to return to system")) {
                report_.fatalMessage = trimmed(row(number - 1));
            }
        }
    }
}

void RandomPlayer::act(Scene scene, platform::KeyBuffer& keys) {
    switch (scene) {
        case Scene::Unknown:
            if (chance(0.3)) {
                type(keys, junkKey());
            }
            break;
        case Scene::Title:
        case Scene::Ready:
        case Scene::Message:
        case Scene::Statistics:
        case Scene::Summary:
        case Scene::HighScores:
        case Scene::FatalStop:
            type(keys, anyKey());
            break;
        case Scene::MainMenu:
            if (menuTarget_ < 0) {
                const std::array<int, 6> weights = {3, 2, plan_.challenge ? 1 : 0, 3, 2, 0};
                menuTarget_ = visitsLeft_ > 0 ? std::discrete_distribution<int>(
                                                    weights.begin(), weights.end())(random_)
                                              : kExit;
                mixPhrasesLeft_ = std::uniform_int_distribution<int>(0, 3)(random_);
            }
            chooseInMenu(keys, kMainMenuYs, kMainMarkerX, menuTarget_);
            break;
        case Scene::DifficultyMenu:
            if (menuTarget_ < 0) {
                menuTarget_ = std::uniform_int_distribution<int>(0, 2)(random_);
            }
            chooseInMenu(keys, kDifficultyYs, kDifficultyMarkerX, menuTarget_);
            break;
        case Scene::NameTyping:
            if (nameLength_ < 0) {
                nameLength_ = std::uniform_int_distribution<int>(0, 12)(random_);
            }
            if (chance(0.15)) {
                type(keys, junkKey());
            } else if (nameLength_ == 0) {
                type(keys, "\r");
            } else {
                --nameLength_;
                const char letter = static_cast<char>(
                    (chance(0.5) ? 'A' : 'a') + std::uniform_int_distribution<int>(0, 25)(random_));
                type(keys, chance(0.1) ? " " : std::string(1, letter));
            }
            break;
        case Scene::NameConfirm:
            answer(keys, chance(0.85));
            break;
        case Scene::Typing:
            typePhrase(keys);
            break;
        case Scene::ContinuePrompt:
            // "s" goes on: to the next phrase in "FRASE MIX", else to the menu; "n" leaves
            // "FRASE MIX" for the menu and ends the program from the other modes.
            if (mixPhrasesLeft_ > 0) {
                --mixPhrasesLeft_;
                answer(keys, true);
            } else {
                answer(keys, visitsLeft_ > 0);
            }
            break;
        case Scene::ChallengeEndPrompt:
            answer(keys, visitsLeft_ > 0);
            break;
    }
}

void RandomPlayer::type(platform::KeyBuffer& keys, const std::string& key) {
    ++report_.keysTyped;
    if (!keys.push(key)) {
        ++report_.keysDropped;
    }
}

// Reads the marker from the screen and moves it one line towards the target, or chooses.
void RandomPlayer::chooseInMenu(platform::KeyBuffer& keys, const std::vector<int>& markerYs,
                                int markerX, int target) {
    if (chance(0.1)) {
        type(keys, junkKey());
        return;
    }
    int marked = -1;
    for (std::size_t line = 0; line < markerYs.size(); ++line) {
        if (screen_.pixel(markerX, markerYs[line] + 3) > 0) {
            marked = static_cast<int>(line);
        }
    }
    if (marked < 0) {
        fault("no menu marker");
        return;
    }
    if (marked < target) {
        type(keys, kDown);
    } else if (marked > target) {
        type(keys, kUp);
    } else {
        type(keys, chance(0.5) ? "\r" : " ");
        if (scene_ == Scene::MainMenu && target != kExit) {
            --visitsLeft_;
        }
    }
}

void RandomPlayer::answer(platform::KeyBuffer& keys, bool yes) {
    if (chance(0.1)) {
        type(keys, junkKey());
        return;
    }
    const bool capital = chance(0.5);
    type(keys, yes ? (capital ? "S" : "s") : (capital ? "N" : "n"));
}

// The next character to type is under the blue arrow on row 1; the phrase is row 2. Once the
// last character is typed it turns yellow and the arrow stays over it.
void RandomPlayer::typePhrase(platform::KeyBuffer& keys) {
    const std::string phrase = trimmed(screen_.rowText(2).substr(0, kLongestPhrase));
    std::size_t next = phrase.size();
    for (int column = 1; column <= static_cast<int>(phrase.size()); ++column) {
        const platform::TextCell arrow = screen_.cell(1, column);
        if (arrow.code == 25 && arrow.colour == 9) {
            next = static_cast<std::size_t>(column - 1);
            if (screen_.cell(2, column).colour == 14) {
                next = phrase.size();
            }
        }
    }
    int count = 1;
    if (chance(0.02)) {
        count = kBurstKeys;
    } else if (chance(0.1)) {
        count = std::uniform_int_distribution<int>(2, 5)(random_);
    }
    for (int key = 0; key < count; ++key) {
        if (next < phrase.size() && chance(skill_)) {
            type(keys, std::string(1, phrase[next++]));
        } else {
            type(keys, junkKey());
        }
    }
}

// Any key that is not the one the screen asks for: a wrong letter, an accented letter, a key
// the game does not know, an extended key, or any code at all.
std::string RandomPlayer::junkKey() {
    static const std::string kAccents = "\xA0\x82\xA1\xA2\xA3\xA4\xA5\x81";
    static const std::string kUnknown = "0123456789-?\xA8\xAD\r\b\x1B\t";
    static const std::string kPunctuation = ",. ";
    const auto pick = [this](const std::string& from) {
        return std::string(
            1, from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)]);
    };
    switch (std::uniform_int_distribution<int>(0, 5)(random_)) {
        case 0:
            return std::string(
                1, static_cast<char>((chance(0.5) ? 'a' : 'A') +
                                     std::uniform_int_distribution<int>(0, 25)(random_)));
        case 1:
            return pick(kAccents);
        case 2:
            return pick(kPunctuation);
        case 3:
            return pick(kUnknown);
        case 4:
            return platform::extendedKey(
                static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random_)));
        default:
            return std::string(
                1, static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random_)));
    }
}

// A key for a wait that takes any key: mostly the space bar.
std::string RandomPlayer::anyKey() {
    return chance(0.7) ? " " : junkKey();
}

std::int64_t RandomPlayer::nextGap(Scene scene) {
    if (scene == Scene::Typing) {
        if (plan_.walkAways && chance(0.001)) {
            return 100 * kSecond;  // the player walks away: the time limit
        }
        if (chance(0.01)) {
            return std::uniform_int_distribution<std::int64_t>(1, 5)(random_) * kSecond;
        }
        if (chance(0.03)) {
            return 0;  // the next poll
        }
        return static_cast<std::int64_t>(std::exponential_distribution<double>(1.0)(random_) *
                                         static_cast<double>(typingGap_));
    }
    if (scene == Scene::Unknown) {
        return 50 * kMillisecond;
    }
    // The waits throw away what was typed in their first 10 ms; a key may come before that.
    return std::uniform_int_distribution<std::int64_t>(2, 400)(random_) * kMillisecond;
}

}  // namespace soak_test
