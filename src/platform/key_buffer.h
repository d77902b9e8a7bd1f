#pragma once
// The type-ahead buffer: holds 15 keys; a key typed into a full buffer is dropped.

#include <array>
#include <cstddef>
#include <string>

namespace platform {

class KeyBuffer {
  public:
    static constexpr std::size_t kCapacity = 15;

    // Appends a poll result ("x" or "\0" + scan code). Returns false when the key was dropped.
    bool push(std::string key) {
        if (count_ == kCapacity) {
            return false;
        }
        keys_[(first_ + count_) % kCapacity] = std::move(key);
        ++count_;
        return true;
    }

    // The oldest key, or "" when none waits.
    std::string pop() {
        if (count_ == 0) {
            return {};
        }
        std::string key = std::move(keys_[first_]);
        first_ = (first_ + 1) % kCapacity;
        --count_;
        return key;
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { first_ = count_ = 0; }

  private:
    std::array<std::string, kCapacity> keys_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

// The scan codes of the keys without a character: the second byte of an extended key.
namespace scan {
inline constexpr char kF1 = 59;  // F1 to F10 are 59 to 68, one after the other
inline constexpr char kF2 = 60;
inline constexpr char kF3 = 61;
inline constexpr char kF4 = 62;
inline constexpr char kF5 = 63;
inline constexpr char kF6 = 64;
inline constexpr char kF7 = 65;
inline constexpr char kF8 = 66;
inline constexpr char kF9 = 67;
inline constexpr char kF10 = 68;
inline constexpr char kHome = 71;
inline constexpr char kUp = 72;  // "H"
inline constexpr char kPageUp = 73;
inline constexpr char kLeft = 75;   // "K"
inline constexpr char kRight = 77;  // "M"
inline constexpr char kEnd = 79;
inline constexpr char kDown = 80;  // "P"
inline constexpr char kPageDown = 81;
inline constexpr char kInsert = 82;
inline constexpr char kDelete = 83;
}  // namespace scan

inline std::string extendedKey(char scanCode) {
    return std::string{'\0', scanCode};
}

}  // namespace platform
