#pragma once
// The history and the screen "TU PROGRESO", beside the game: it sees the game only through the
// observer's hook. Each phrase's record goes to progreso.csv as the phrase ends; F2, at any wait
// for a key outside a running phrase, opens the screen, which any key closes, giving the game's
// screen back exactly as it was. During a phrase F2 goes to the game, as any other key. With a
// hub, the screen offers what the hub adds, and the keys that the hub takes stay on it.

#include <functional>
#include <string>

#include "base/game_observer.h"
#include "platform/calendar.h"
#include "platform/platform.h"
#include "progress/history_file.h"
#include "progress/phrase_recorder.h"
#include "progress/progress_hub.h"

namespace progress {

class ProgressObserver final : public game::GameObserver {
  public:
    // The store is the one the high-score table is kept in; `cannotWrite` is told once why the
    // history cannot be written.
    ProgressObserver(platform::Platform& platform, platform::FileStore& store,
                     platform::Calendar& calendar,
                     std::function<void(const std::string&)> cannotWrite);

    std::string keyTaken(std::string key) override;

    // The hub must outlive the observer; nullptr for none.
    void setHub(ProgressHub* hub) { hub_ = hub; }
    // Opens the screen as F2 does, the hub taking `firstKey` first when one is given.
    void openProgress(const std::string& firstKey = "");

    HistoryFile& history() { return file_; }

  private:
    void onFlowEntering(game::FlowState next, const game::GameState& state) override;
    void onKeystroke(const game::Keystroke& keystroke, const game::GameState& state) override;
    void onPhraseEnded(game::PhraseEnding ending, const game::GameState& state) override;
    void onChallengeEnded(const game::GameState& state) override;

    platform::Platform& platform_;
    HistoryFile file_;
    PhraseRecorder recorder_;
    ProgressHub* hub_ = nullptr;
};

}  // namespace progress
