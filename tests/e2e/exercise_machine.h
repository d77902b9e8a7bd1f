#pragma once
// The game, or one of its operations, run in this process on the headless machine of the
// replays. A run can stop at a shot, so that a test which looks at one screen does not wait
// for the replay's time-out; and a test can first learn which phrase the game chose, then type
// it in a second run with the same keys before it, which makes the game choose the same again.

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../results/records_machine.h"
#include "game/main_flow.h"
#include "platform/cp437.h"
#include "platform/headless/machine.h"
#include "platform/platform.h"

namespace exercise_test {

inline constexpr std::size_t kNoStop = std::numeric_limits<std::size_t>::max();

class HeadlessGame {
  public:
    explicit HeadlessGame(std::string_view scriptText)
        : script_(headless::parseScript(scriptText)) {
        machine_.attachKeyBuffer(input_.buffer());
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    platform::Platform& platform() { return platform_; }

    // Runs the whole game until it ends, giving its exit status, or until the shot numbered
    // stopAfterShots has been taken, giving nothing.
    std::optional<int> run(std::size_t stopAfterShots = kNoStop) {
        return run([this] { game::runMainFlow(platform_); }, stopAfterShots);
    }

    // The same for any part of the game.
    std::optional<int> run(const std::function<void()>& program,
                           std::size_t stopAfterShots = kNoStop) {
        events_.stopAfterShots = stopAfterShots;
        try {
            return platform::runProgram(platform_, program);
        } catch (const StoppedAtShot&) {
            return std::nullopt;
        } catch (const platform::ProgramExit& exit) {
            // The replay's time-out can strike inside the fatal error stop.
            return exit.status;
        }
    }

    const std::vector<headless::Shot>& shots() const { return machine_.shots(); }
    const headless::Shot& shot(std::size_t index) const { return shots().at(index); }

    // The log's events without their times, in order.
    std::vector<std::string> events() const {
        std::vector<std::string> events;
        const std::string& log = machine_.log();
        std::size_t start = 0;
        for (std::size_t end = log.find('\n'); end != std::string::npos;
             start = end + 1, end = log.find('\n', start)) {
            const std::string line = log.substr(start, end - start);
            events.push_back(line.substr(line.find(' ') + 1));
        }
        return events;
    }

  private:
    // Thrown through the game to end a run at a shot; nothing in the game catches it.
    struct StoppedAtShot {};

    // Hands every poll on to the machine, then stops the run once enough shots are taken.
    class StoppingEvents : public platform::EventSource {
      public:
        explicit StoppingEvents(headless::ReplayMachine& machine) : machine_(machine) {}
        void pumpEvents(platform::KeyBuffer& keys, bool lastPollWasEmpty) override {
            machine_.pumpEvents(keys, lastPollWasEmpty);
            if (machine_.shots().size() >= stopAfterShots) {
                throw StoppedAtShot{};
            }
        }
        std::size_t stopAfterShots = kNoStop;

      private:
        headless::ReplayMachine& machine_;
    };

    headless::Script script_;
    platform::ScreenDevice screen_;
    headless::ReplayMachine machine_{script_, screen_};
    StoppingEvents events_{machine_};
    platform::InputDevice input_{events_};
    platform::SoundDevice sound_{machine_, &machine_};
    platform::Clock clock_{machine_, script_.startSecondsSinceMidnight};
    platform::RandomSource random_;
    records_test::MemoryFileStore store_;
    platform::FileService files_{store_};
    platform::Shell shell_{machine_, &machine_};
    platform::Platform platform_{screen_, input_, sound_, clock_, random_, files_, shell_};
};

// Code page 437 text as the UTF-8 of a script's "text" line.
inline std::string scriptText(std::string_view cp437) {
    std::string utf8;
    for (char byte : cp437) {
        const char32_t codePoint = platform::cp437ToUnicode(static_cast<std::uint8_t>(byte));
        if (codePoint < 0x80) {
            utf8 += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
            utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    return utf8;
}

// The phrase on row 2 of an exercise screen, without the blanks after it.
inline std::string phraseOnScreen(const headless::Shot& shot) {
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

// Text and colours of the cells of a shot.
using records_test::inkColours;
using records_test::textAt;

// The colours of the pixels of a rectangle's outline, corners included.
inline std::set<int> outlineColours(const headless::Shot& shot, int left, int top, int right,
                                    int bottom) {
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
