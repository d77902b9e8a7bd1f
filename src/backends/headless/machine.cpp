#include "backends/headless/machine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/fatal.h"

namespace platform::headless {

ReplayMachine::ReplayMachine(const Script& script, const platform::ScreenDevice& screen)
    : events_(script.events),
      screen_(screen),
      timeoutAt_(script.lastEventMicroseconds + kTimeoutMicroseconds),
      seenGeneration_(screen.generation()) {}

void ReplayMachine::pumpEvents(platform::KeyBuffer& keys, bool lastPollWasEmpty) {
    const bool newPicture = screen_.generation() != seenGeneration_;
    seenGeneration_ = screen_.generation();
    now_ += kPollMicroseconds;
    deliverDueEvents(keys);
    if (pollObserver_) {
        // A player that looks at the screen may type at any poll: none is skipped.
        pollObserver_(keys);
    } else {
        const double now = monotonicSeconds();
        const double until = restPolicy_.restUntil(now, newPicture, lastPollWasEmpty, keys);
        if (until > now) {
            skipPollsBefore(until * 1e6);
        }
    }
    throwIfTimedOut();
}

double ReplayMachine::monotonicSeconds() {
    return static_cast<double>(now_) / 1e6;
}

void ReplayMachine::noteDeadline(double seconds) {
    restPolicy_.noteDeadline(seconds);
}

void ReplayMachine::skipPollsBefore(double until) {
    if (nextEvent_ < events_.size()) {
        until = std::min(until, static_cast<double>(events_[nextEvent_].atMicroseconds));
    }
    until = std::min(until, static_cast<double>(timeoutAt_ + kPollMicroseconds));
    // Two polls short of it, so that a moment that falls a rounding error either side of a
    // poll is still met by the poll a machine that never jumped would make.
    const double polls = std::ceil((until - static_cast<double>(now_)) / kPollMicroseconds) - 2;
    if (polls > 0) {
        now_ += static_cast<std::int64_t>(polls) * kPollMicroseconds;
    }
}

void ReplayMachine::enqueue(double /*freqHz*/, double durationSeconds) {
    const std::int64_t start = toneEnds_.empty() ? now_ : std::max(now_, toneEnds_.back());
    toneEnds_.push_back(start + std::llround(std::max(durationSeconds, 0.0) * 1e6));
}

int ReplayMachine::pendingTones() {
    while (!toneEnds_.empty() && toneEnds_.front() <= now_) {
        toneEnds_.pop_front();
    }
    return static_cast<int>(toneEnds_.size());
}

void ReplayMachine::waitUntilPendingAtMost(int count) {
    const auto allowed = static_cast<std::size_t>(std::max(count, 0));
    while (static_cast<std::size_t>(pendingTones()) > allowed) {
        // The tones end in order, so the one that must end is the last of those over the count.
        std::int64_t until = toneEnds_[toneEnds_.size() - allowed - 1];
        if (nextEvent_ < events_.size()) {
            until = std::min(until, events_[nextEvent_].atMicroseconds);
        }
        now_ = std::max(now_, std::min(until, timeoutAt_ + 1));
        deliverDueEvents(*keys_);
        throwIfTimedOut();
    }
}

void ReplayMachine::record(std::string_view event) {
    // Seconds with five decimals, rounded to the nearest ten microseconds.
    const std::int64_t tens = (now_ + 5) / 10;
    char time[32];
    std::snprintf(time, sizeof time, "%lld.%05lld ", static_cast<long long>(tens / 100'000),
                  static_cast<long long>(tens % 100'000));
    log_ += time;
    log_ += event;
    log_ += '\n';
}

void ReplayMachine::deliverDueEvents(platform::KeyBuffer& keys) {
    while (nextEvent_ < events_.size() && events_[nextEvent_].atMicroseconds <= now_) {
        const ScriptEvent& event = events_[nextEvent_++];
        if (event.kind == ScriptEvent::Kind::Key) {
            keys.push(event.key);  // a key typed into a full buffer is dropped
        } else {
            takeShot(event.shotFile);
        }
    }
}

void ReplayMachine::takeShot(const std::string& file) {
    Shot shot{.file = file,
              .mode = screen_.mode(),
              .width = screen_.width(),
              .height = screen_.height(),
              .pixels = screen_.pixels(),
              .rows = {}};
    for (int row = 1; row <= screen_.textRows(); ++row) {
        shot.rows.push_back(screen_.rowText(row));
    }
    shots_.push_back(std::move(shot));
    if (shots_.size() == stopAfterShots_) {
        throw StoppedAtShot{};
    }
}

void ReplayMachine::throwIfTimedOut() const {
    if (now_ > timeoutAt_) {
        throw platform::ProgramExit{kReplayTimeoutStatus};
    }
}

}  // namespace platform::headless
