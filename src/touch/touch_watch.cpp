/*
 * Translates the game's flow into what a tap may do, and reports it on entering a state and
 * whenever a menu poll finds no key.
 */
#include "touch/touch_watch.h"

#include "flow/menus.h"

namespace touch {

using game::FlowState;

void TouchWatch::onFlowEntering(FlowState next, const game::GameState& state) {
    // The pointer is kept for later polls, so the state must outlive them.
    state_ = &state;
    TapTarget target;
    if (next == FlowState::Title) {
        target.kind = TapTarget::Kind::AnyKey;
    } else if (next == FlowState::MenuCycle) {
        target = {TapTarget::Kind::Menu, game::kLineFraseSimple, game::kLineSalir, game::kLineStep,
                  state.menuCursorY};
    } else if (next == FlowState::CombatCheck && state.modeCombat == 1) {
        target = {TapTarget::Kind::Menu, game::kDifficultyFirstY, game::kDifficultyLastY,
                  game::kLineStep, state.menuCursorY};
    }
    // States not named above leave the target at None, which withdraws the previous one.
    target_ = target;
    tell_(target_);
}

std::string TouchWatch::keyTaken(std::string key) {
    if (key.empty() && target_.kind == TapTarget::Kind::Menu && state_ != nullptr) {
        target_.markerY = state_->menuCursorY;
        tell_(target_);
    }
    return key;
}

}  // namespace touch
