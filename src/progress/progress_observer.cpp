#include "progress/progress_observer.h"

#include "platform/key_buffer.h"
#include "progress/progress_screen.h"

namespace progress {

namespace {

const std::string kProgressKey = platform::extendedKey(platform::scan::kF2);

}  // namespace

ProgressObserver::ProgressObserver(platform::Platform& platform, platform::FileStore& store,
                                   platform::Calendar& calendar,
                                   std::function<void(const std::string&)> cannotWrite)
    : platform_(platform), file_(store, std::move(cannotWrite)), recorder_(file_, calendar) {}

void ProgressObserver::onFlowEntering(game::FlowState next, const game::GameState& state) {
    recorder_.flowEntering(next, state);
}

void ProgressObserver::onKeystroke(const game::Keystroke& keystroke, const game::GameState&) {
    recorder_.keystroke(keystroke);
}

void ProgressObserver::onPhraseEnded(game::PhraseEnding ending, const game::GameState& state) {
    recorder_.phraseEnded(ending, state);
}

void ProgressObserver::onChallengeEnded(const game::GameState& state) {
    recorder_.challengeEnded(state);
}

std::string ProgressObserver::keyTaken(std::string key) {
    if (key == kProgressKey && !phraseRunning()) {
        showProgress();
        key.clear();
    }
    return key;
}

void ProgressObserver::showProgress() {
    const platform::ScreenDevice::Snapshot game = platform_.screen.snapshot();
    drawProgressOfHistory(file_, platform_.screen);
    while (platform_.input.pollUnobserved().empty()) {
    }
    platform_.screen.restore(game);
}

}  // namespace progress
