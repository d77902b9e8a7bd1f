#pragma once
// InputDevice: the keyboard as the game polls it.

#include <string>

#include "platform/key_buffer.h"

namespace platform {

// How many polls in a row a key wait makes to throw away the keys typed ahead before it waits
// for a fresh one. Backends count on it: they never rest within so many polls.
inline constexpr int kKeyWaitDrainPolls = 1000;

// What a backend does at every keyboard poll: move the key presses that have arrived into the
// buffer, present the screen if it changed, and rest if the game has been idle. Every poll is
// a place where a backend may yield. Closing the window throws ProgramExit from here.
class EventSource {
  public:
    virtual ~EventSource() = default;
    virtual void pumpEvents(KeyBuffer& keys, bool lastPollWasEmpty) = 0;
};

// What an addition beside the game sees of the keyboard: each key that a poll takes from the
// buffer, before the game gets it.
class KeyObserver {
  public:
    virtual ~KeyObserver() = default;
    // Called at every poll with the key taken, "" when none. Gives what the poll returns: the
    // same key as a rule, or "" to keep a key of the addition's own from the game.
    virtual std::string keyTaken(std::string key) = 0;
};

class InputDevice {
  public:
    explicit InputDevice(EventSource& events) : events_(events) {}

    // Never waits: "" when no key waits, else the oldest key: one code page 437 byte, or
    // code 0 and a scan code. The observer, when there is one, sees it first.
    std::string poll() {
        std::string key = pollUnobserved();
        return observer_ != nullptr ? observer_->keyTaken(std::move(key)) : key;
    }

    // The same poll, unseen by the observer: for an addition that reads keys of its own.
    std::string pollUnobserved() {
        events_.pumpEvents(keys_, lastPollWasEmpty_);
        std::string key = keys_.pop();
        lastPollWasEmpty_ = key.empty();
        return key;
    }

    // nullptr for none. The observer must outlive its watch.
    void observeKeys(KeyObserver* observer) { observer_ = observer; }

    KeyBuffer& buffer() { return keys_; }

  private:
    EventSource& events_;
    KeyObserver* observer_ = nullptr;
    KeyBuffer keys_;
    bool lastPollWasEmpty_ = false;
};

}  // namespace platform
