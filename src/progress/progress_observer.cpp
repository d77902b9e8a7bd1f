/*
 * Sits between the game and its keys: flow changes are passed to the recorder, and each key goes
 * through keyTaken, which may open the progress screen. state_ stays null until the first flow
 * change, and until then keys pass through untouched.
 */
#include "progress/progress_observer.h"

#include "platform/key_buffer.h"
#include "progress/progress_screen.h"

namespace progress {

namespace {

const std::string kF2 = platform::extendedKey(platform::scan::kF1 + 1);

}  // namespace

ProgressObserver::ProgressObserver(platform::Platform& platform, platform::FileStore& store,
                                   platform::Calendar& calendar,
                                   std::function<void(const std::string&)> cannotWrite)
    : platform_(platform), file_(store, std::move(cannotWrite)), recorder_(file_, calendar) {}

void ProgressObserver::flowEntering(game::FlowState next, const game::GameState& state) {
    state_ = &state;
    recorder_.flowEntering(next, state);
}

std::string ProgressObserver::keyTaken(std::string key) {
    if (state_ != nullptr && key == kF2 && !recorder_.phraseRunning(*state_)) {
        showProgress();
        // An empty key makes the game and the recorder see a poll without a key, so F2 ends no
        // wait.
        key.clear();
    }
    if (state_ != nullptr) {
        recorder_.keyPolled(key, *state_);
    }
    return key;
}

void ProgressObserver::showProgress() {
    // The key that ends the loop below is dropped and never reaches the game.
    const platform::ScreenDevice::Snapshot game = platform_.screen.snapshot();
    drawProgressOfHistory(file_, platform_.screen);
    while (platform_.input.pollUnobserved().empty()) {
    }
    platform_.screen.restore(game);
}

}  // namespace progress
