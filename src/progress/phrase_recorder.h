#pragma once
// What the history learns of each phrase from the game's events: the phrase's start, every
// wrong key, and how it ended. A phrase that reaches its statistics is written when they are
// done; one cut by the time limit as it is cut; a finished EL RETO adds its summary with the
// score.

#include <optional>
#include <string>

#include "base/game_observer.h"
#include "platform/calendar.h"
#include "progress/history_file.h"

namespace progress {

class PhraseRecorder {
  public:
    PhraseRecorder(HistoryFile& file, platform::Calendar& calendar)
        : file_(file), calendar_(calendar) {}

    void flowEntering(game::FlowState next, const game::GameState& state);
    void keystroke(const game::Keystroke& keystroke);
    void phraseEnded(game::PhraseEnding ending, const game::GameState& state);
    void challengeEnded(const game::GameState& state);

  private:
    void writePhrase(const game::GameState& state, Ending ending);
    HistoryRecord started(const game::GameState& state) const;

    HistoryFile& file_;
    platform::Calendar& calendar_;
    bool inPhrase_ = false;  // between the phrase's ready step and its record
    // How the phrase ended, once its loop is over and until its statistics are done.
    std::optional<Ending> ending_;
    std::string expected_;
    std::string typed_;
};

}  // namespace progress
