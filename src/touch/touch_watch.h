#pragma once
// What a tap on the picture may do, as the game goes: on the title it is a key; in the main
// menu and in the difficulty menu it points at a line, and the page turns it into the cursor
// keys and Enter that a player would press. The watch only reads the game's record, through
// the hook for additions, and tells the page.

#include <functional>
#include <string>

#include "base/game_observer.h"

namespace touch {

struct TapTarget {
    enum class Kind { None = 0, AnyKey = 1, Menu = 2 };
    Kind kind = Kind::None;
    // In a menu: the y of its first and last lines' text rows, the step between lines, and
    // the y of the line the marker points at once every key so far has been taken.
    float firstY = 0;
    float lastY = 0;
    float step = 0;
    float markerY = 0;

    bool operator==(const TapTarget&) const = default;
};

class TouchWatch final : public game::GameObserver {
  public:
    explicit TouchWatch(std::function<void(const TapTarget&)> tell) : tell_(std::move(tell)) {}

    // At a poll that finds no key, every key given so far has been taken: the marker stands
    // where the game has it, and the page is told so.
    std::string keyTaken(std::string key) override;

  private:
    void onFlowEntering(game::FlowState next, const game::GameState& state) override;

    std::function<void(const TapTarget&)> tell_;
    const game::GameState* state_ = nullptr;
    TapTarget target_;
};

}  // namespace touch
