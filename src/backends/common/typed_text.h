#pragma once
// The keys of text that comes many characters at once (a paste, a word committed by a phone's
// keyboard or an input method): all of them, in order, given to the key buffer as it makes
// room. A key typed on its own goes to the buffer as always, and is dropped when it is full,
// so that a held key cannot pile up; behind text still waiting, it waits its turn too.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/key_buffer.h"

namespace platform {

class TypedText {
  public:
    // More than any page a player would paste to type; beyond it, text is cut.
    static constexpr std::size_t kMostWaiting = 100'000;

    // Keys of text that came many at once, each a code page 437 byte. False when some were
    // cut for want of room.
    bool addText(std::string_view cp437Keys, KeyBuffer& keys);
    // One key typed on its own.
    void addKey(std::string key, KeyBuffer& keys);
    // Moves waiting keys into the buffer while it has room.
    void feed(KeyBuffer& keys);
    bool empty() const { return waiting_.empty(); }

  private:
    std::deque<std::string> waiting_;
};

}  // namespace platform
