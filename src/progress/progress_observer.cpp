/*
 * Passes the game's events on to the recorder and runs the progress screen over the game's own.
 * The recorder and the screen share one history file object, so a phrase just recorded is there at
 * the next opening. The screen runs its own key loop inside openProgress, which returns only once
 * the game's picture is restored.
 */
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
        openProgress();
        // The key was used up here, so the caller gets an empty string in its place.
        key.clear();
    }
    return key;
}

void ProgressObserver::openProgress(const std::string& firstKey) {
    // Taken before anything is drawn, as drawing the screen changes the mode and overwrites the
    // picture.
    const platform::ScreenDevice::Snapshot game = platform_.screen.snapshot();
    std::string key = firstKey;
    ShownProgress shown;
    for (bool drawn = false;;) {
        if (!drawn) {
            shown = drawProgressOfHistory(file_, platform_.screen);
            if (hub_ != nullptr) {
                hub_->drawOver(shown, platform_.screen);
            }
            drawn = true;
        }
        // A firstKey that was given skips this wait in the first round and goes straight to the
        // hub.
        while (key.empty()) {
            key = platform_.input.pollUnobserved();
        }
        if (hub_ == nullptr) {
            break;
        }
        const ProgressHub::Answer answer = hub_->keyPressed(key, shown);
        if (answer == ProgressHub::Answer::Close) {
            break;
        }
        // Only Redraw reads the history and draws again; Ignore keeps the picture and waits.
        drawn = answer != ProgressHub::Answer::Redraw;
        // Without this the wait above would be skipped and the same key handed to the hub again.
        key.clear();
    }
    platform_.screen.restore(game);
}

}  // namespace progress
