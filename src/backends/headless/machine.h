#pragma once
// ReplayMachine: the scripted machine behind a replay. It owns the virtual clock, feeds the
// script's keys into the type-ahead buffer when their time comes, captures the screen for shots,
// lays tones end to end on the timeline and writes the event log. Time moves only when the game
// polls the keyboard or waits for a tone, so every run of a script is the same.
//
// Each poll moves the clock on by 10 microseconds. Where the window would rest (RestPolicy),
// the clock jumps instead over the polls that could change nothing: up to the last poll before
// the next scripted event or the moment the game waits for, whichever comes first. The polls
// that follow are those a machine that never jumped would make, at the same times, so the game
// sees the same keys, readings and pictures at the same moments.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "backends/common/rest_policy.h"
#include "backends/headless/replay.h"
#include "platform/clock.h"
#include "platform/event_log.h"
#include "platform/input.h"
#include "platform/shell.h"
#include "platform/sound.h"

namespace platform::headless {

inline constexpr std::int64_t kPollMicroseconds = 10;
// How long the game may go on after the script's end before the replay gives up on it.
inline constexpr std::int64_t kTimeoutMicroseconds = 120'000'000;

// Thrown through the game when a run is to end at a shot; nothing in the game catches it.
struct StoppedAtShot {};

class ReplayMachine : public platform::EventSource,
                      public platform::TimeSource,
                      public platform::AudioOut,
                      public platform::EventLog,
                      public platform::Terminal {
  public:
    // The script and the screen must outlive the machine.
    ReplayMachine(const Script& script, const platform::ScreenDevice& screen);

    // The buffer that keys arriving while a tone is waited for go into: the input device's.
    // Must be attached before the game runs.
    void attachKeyBuffer(platform::KeyBuffer& keys) { keys_ = &keys; }

    // Each poll moves the clock on by 10 microseconds, then delivers the events now due, then
    // jumps over the idle polls that follow. Throws ProgramExit with the timeout status once
    // the script has been over for 120 s.
    void pumpEvents(platform::KeyBuffer& keys, bool lastPollWasEmpty) override;

    double monotonicSeconds() override;
    void noteDeadline(double seconds) override;

    // A tone starts when the one before it ends, or now if the speaker is silent.
    void enqueue(double freqHz, double durationSeconds) override;
    int pendingTones() override;
    // Lets virtual time pass, delivering events on the way, until the tones have ended.
    void waitUntilPendingAtMost(int count) override;

    // Appends "<seconds with 5 decimals> <event>" as one line.
    void record(std::string_view event) override;

    // The terminal of a replay is its log, which has recorded the "cls" already.
    void clear() override {}

    // Ends the run with StoppedAtShot once this many shots are taken, so that a look at one
    // screen need not wait for the game to end.
    void stopAfterShots(std::size_t count) { stopAfterShots_ = count; }

    // Called at every poll, once the script's keys due by then are in the buffer: a player
    // that looks at the screen can type keys of its own into it.
    void observePolls(std::function<void(platform::KeyBuffer&)> observer) {
        pollObserver_ = std::move(observer);
    }

    std::int64_t nowMicroseconds() const { return now_; }
    const std::vector<Shot>& shots() const { return shots_; }
    std::vector<Shot> takeShots() { return std::move(shots_); }
    const std::string& log() const { return log_; }

  private:
    void deliverDueEvents(platform::KeyBuffer& keys);
    // Moves the clock to the last poll before `until` (in microseconds) on the poll's grid.
    void skipPollsBefore(double until);
    void takeShot(const std::string& file);
    void throwIfTimedOut() const;

    const std::vector<ScriptEvent>& events_;
    const platform::ScreenDevice& screen_;
    platform::KeyBuffer* keys_ = nullptr;
    std::size_t nextEvent_ = 0;
    std::int64_t now_ = 0;
    std::int64_t timeoutAt_ = 0;
    platform::RestPolicy restPolicy_;
    std::uint64_t seenGeneration_ = 0;
    std::deque<std::int64_t> toneEnds_;  // of the tones not yet over, oldest first
    std::vector<Shot> shots_;
    std::size_t stopAfterShots_ = 0;  // 0: never
    std::function<void(platform::KeyBuffer&)> pollObserver_;
    std::string log_;
};

}  // namespace platform::headless
