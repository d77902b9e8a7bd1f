/*
 * Keeps typed input in order by emptying the backlog into the key buffer before a new key is
 * considered, so a lone key goes straight to the buffer only when no backlog is left.
 */
#include "backends/common/typed_text.h"

namespace platform {

bool TypedText::addText(std::string_view cp437Keys, KeyBuffer& keys) {
    feed(keys);
    bool whole = true;
    for (const char code : cp437Keys) {
        if (waiting_.size() == kMostWaiting) {
            whole = false;
            break;
        }
        waiting_.emplace_back(1, code);
    }
    // The first feed freed places in the backlog; this one lets new text reach the buffer within
    // the same call.
    feed(keys);
    return whole;
}

void TypedText::addKey(std::string key, KeyBuffer& keys) {
    feed(keys);
    if (waiting_.empty()) {
        keys.push(std::move(key));  // a key typed into a full buffer is dropped
    } else if (waiting_.size() < kMostWaiting) {
        waiting_.push_back(std::move(key));
    }
}

void TypedText::feed(KeyBuffer& keys) {
    while (!waiting_.empty() && keys.size() < KeyBuffer::kCapacity) {
        keys.push(std::move(waiting_.front()));
        waiting_.pop_front();
    }
}

}  // namespace platform
