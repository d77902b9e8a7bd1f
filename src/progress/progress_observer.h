#pragma once
// The history and the screen "TU PROGRESO", beside the game: it sees the game only through the
// observer's hook. Each phrase's record goes to progreso.csv as the phrase ends; F2, at any wait
// for a key outside a running phrase, opens the screen, which any key closes, giving the game's
// screen back exactly as it was. During a phrase F2 goes to the game, as any other key.

#include <functional>
#include <string>

#include "base/game_observer.h"
#include "platform/calendar.h"
#include "platform/platform.h"
#include "progress/history_file.h"
#include "progress/phrase_recorder.h"

namespace progress {

class ProgressObserver final : public game::GameObserver {
  public:
    // The store is the one the high-score table is kept in; `cannotWrite` is told once why the
    // history cannot be written.
    ProgressObserver(platform::Platform& platform, platform::FileStore& store,
                     platform::Calendar& calendar,
                     std::function<void(const std::string&)> cannotWrite);

    std::string keyTaken(std::string key) override;

  private:
    void onFlowEntering(game::FlowState next, const game::GameState& state) override;
    void onKeystroke(const game::Keystroke& keystroke, const game::GameState& state) override;
    void onPhraseEnded(game::PhraseEnding ending, const game::GameState& state) override;
    void onChallengeEnded(const game::GameState& state) override;
    void showProgress();

    platform::Platform& platform_;
    HistoryFile file_;
    PhraseRecorder recorder_;
};

}  // namespace progress
