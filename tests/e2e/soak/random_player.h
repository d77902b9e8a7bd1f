#pragma once
// A random player for the headless machine. At every poll it may look at the screen, work out
// where the game is (the title, a menu, the name entry, a phrase, a prompt, a table, the fatal
// stop) and type: mostly what takes the game on, often wrong letters, accents, keys the game
// does not know, extended keys and bursts of up to 50 keys in one poll, at random moments.
// It plays a few visits to the main menu's items, then heads for the end of the program. While
// it plays it checks what must hold on every screen and notes what it saw.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/screen.h"

namespace soak_test {

enum class Scene {
    Unknown,  // a screen between two others, or a pause
    Title,
    MainMenu,
    DifficultyMenu,
    NameTyping,
    NameConfirm,
    Ready,       // "Pulsa una tecla cuando estés preparado..."
    Typing,      // the phrase
    Message,     // the time limit, the race's outcome, "Pega un teclazo..."
    Statistics,  // between two challenge phrases
    ContinuePrompt,
    Summary,
    HighScores,
    ChallengeEndPrompt,
    FatalStop,
};

const char* sceneName(Scene scene);

// Thrown through the game when it has stayed on one screen far longer than any screen lasts
// while a player types; nothing in the game catches it.
struct GameHangs {
    std::string where;
};

// A showing of the high-score table and the entry offered to it: the challenge's score with
// the player's name, or, from the main menu, score 0 with an empty name.
struct Offer {
    double score = 0;
    bool fromChallenge = false;
};

struct PlayerReport {
    std::vector<std::string> faults;  // every rule broken, with where and when
    std::map<Scene, int> scenes;      // how often each screen was met
    std::int64_t keysTyped = 0;
    std::int64_t keysDropped = 0;             // by a full type-ahead buffer
    std::optional<double> finalScore;         // from "CALIFICACION GLOBAL"
    std::optional<std::string> fatalMessage;  // the line above "Hit any key to return to system"
    std::vector<Offer> offers;
};

// How much one game plays.
struct Plan {
    int visits = 1;         // choices in the main menu before the player heads for the end
    bool challenge = true;  // "EL RETO" among them: 32 phrases
    bool walkAways = true;  // now and then 100 s without a key, past the time limit
};

class RandomPlayer {
  public:
    RandomPlayer(std::uint64_t seed, const platform::ScreenDevice& screen, const Plan& plan);

    // One poll at virtual time `now`: checks the buffer and, when its next moment has come,
    // looks at the screen and types into the buffer. Throws GameHangs.
    void poll(platform::KeyBuffer& keys, std::int64_t nowMicroseconds);

    const PlayerReport& report() const { return report_; }

  private:
    Scene look() const;
    void act(Scene scene, platform::KeyBuffer& keys);
    void checkScreen(Scene scene);
    void fault(const std::string& what);

    void type(platform::KeyBuffer& keys, const std::string& key);
    void typePhrase(platform::KeyBuffer& keys);
    void chooseInMenu(platform::KeyBuffer& keys, const std::vector<int>& markerYs, int markerX,
                      int target);
    void answer(platform::KeyBuffer& keys, bool yes);

    std::string junkKey();
    std::string anyKey();
    bool chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
    std::int64_t nextGap(Scene scene);

    const platform::ScreenDevice& screen_;
    std::mt19937_64 random_;
    Plan plan_;
    int visitsLeft_ = 0;
    int mixPhrasesLeft_ = 0;
    double skill_ = 0;  // how often a phrase key is the right one
    std::int64_t typingGap_ = 0;
    int nameLength_ = -1;  // letters still to type before Enter; -1 until chosen

    std::int64_t now_ = 0;
    std::int64_t nextMoveAt_ = 0;
    Scene scene_ = Scene::Unknown;
    Scene lastKnownScene_ = Scene::Unknown;  // the last screen that was not Unknown
    std::string sceneText_;                  // what the screen showed when it last changed
    std::int64_t sceneSince_ = 0;
    int menuTarget_ = -1;  // the line the player goes for; -1 until chosen
    PlayerReport report_;
};

}  // namespace soak_test
