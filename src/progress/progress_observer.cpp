#include "progress/progress_observer.h"

#include "exercise/phrases.h"
#include "platform/key_buffer.h"
#include "progress/progress_screen.h"
#include "progress/progress_summary.h"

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
        key.clear();
    }
    if (state_ != nullptr) {
        recorder_.keyPolled(key, *state_);
    }
    return key;
}

// The figures are worked out from the file at every opening, so that the screen shows what the
// file holds, records of other games included.
void ProgressObserver::showProgress() {
    const platform::ScreenDevice::Snapshot game = platform_.screen.snapshot();
    const NewestRecords newest = file_.readNewest();
    game::GameState table;
    exercise::fillPhraseTable(table);
    drawProgressScreen(summarizeHistory(newest.records, newest.wholeFile, table.phrases),
                       platform_.screen);
    while (platform_.input.pollUnobserved().empty()) {
    }
    platform_.screen.restore(game);
}

}  // namespace progress
