#pragma once
// The game, or one of its operations, run in this process on the headless machine of the
// replays. A run can stop at a shot, so that a test which looks at one screen does not wait
// for the replay's time-out; and a test can first learn which phrase the game chose, then type
// it in a second run with the same keys before it, which makes the game choose the same again.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "flow/main_flow.h"
#include "platform/utf8.h"
#include "support/log_events.h"
#include "support/memory_file_store.h"

namespace exercise_test {

inline constexpr std::size_t kNoStop = 0;

// The file store comes first, so that it is there before the platform that uses it.
struct MemoryFiles {
    test_support::MemoryFileStore store;
};

class HeadlessGame : private MemoryFiles, public test_support::ScriptedPlatform {
  public:
    explicit HeadlessGame(std::string_view scriptText) : ScriptedPlatform(scriptText, store) {}

    // Runs the whole game until it ends, giving its exit status, or until the shot numbered
    // stopAfterShots has been taken, giving nothing.
    std::optional<int> run(std::size_t stopAfterShots = kNoStop) {
        return run([this] { game::runMainFlow(platform()); }, stopAfterShots);
    }

    // The same for any part of the game.
    std::optional<int> run(const std::function<void()>& program,
                           std::size_t stopAfterShots = kNoStop) {
        machine().stopAfterShots(stopAfterShots);
        try {
            return ScriptedPlatform::run(program);
        } catch (const platform::headless::StoppedAtShot&) {
            return std::nullopt;
        }
    }

    const platform::headless::Shot& shot(std::size_t index) const { return shots().at(index); }

    // The log's events without their times, in order.
    std::vector<std::string> events() const { return test_support::logEvents(machine().log()); }
};

// Code page 437 text as the UTF-8 of a script's "text" line.
inline std::string scriptText(std::string_view cp437) {
    return platform::utf8OfCp437(cp437);
}

// The phrase on row 2 of an exercise screen, without the blanks after it.
inline std::string phraseOnScreen(const platform::headless::Shot& shot) {
    std::string row = shot.rows.at(1);
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// The phrase that the game shows after these keys; the keys must lead to an exercise screen.
inline std::string learnPhrase(std::string_view keysToExercise) {
    HeadlessGame game(std::string(keysToExercise) + "shot learn.png\n");
    game.run(1);
    return game.shots().empty() ? std::string() : phraseOnScreen(game.shot(0));
}

// The colours of the pixels of a rectangle's outline, corners included.
inline std::set<int> outlineColours(const platform::headless::Shot& shot, int left, int top,
                                    int right, int bottom) {
    std::set<int> colours;
    for (int x = left; x <= right; ++x) {
        colours.insert(shot.pixel(x, top));
        colours.insert(shot.pixel(x, bottom));
    }
    for (int y = top; y <= bottom; ++y) {
        colours.insert(shot.pixel(left, y));
        colours.insert(shot.pixel(right, y));
    }
    return colours;
}

}  // namespace exercise_test
