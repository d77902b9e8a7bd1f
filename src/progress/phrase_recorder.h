#pragma once
// What the history learns of each phrase, read off the game's record as the main flow goes on:
// the phrase's start, every wrong key, and how it ended. A phrase that reaches its statistics
// is written when they are done; one cut by the time limit when the flow goes back to the menu
// instead; a finished EL RETO adds its summary with the score.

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
    // At every poll of the game, with the key the game gets.
    void keyPolled(const std::string& key, const game::GameState& state);

    // Whether the phrase's keys are being typed now: from the first key after the ready prompt
    // until the phrase is over, its end typed, lost or cut.
    bool phraseRunning(const game::GameState& state) const;

  private:
    void noteWrongKey(const game::GameState& state);
    void writePhrase(const game::GameState& state, Ending ending);
    HistoryRecord started(const game::GameState& state) const;

    HistoryFile& file_;
    platform::Calendar& calendar_;
    bool inPhrase_ = false;   // between the phrase's start and its record
    bool readyOver_ = false;  // the ready prompt's key has been taken
    int pollsInPhrase_ = 0;
    float keystrokesSeen_ = 0;
    float cursorSeen_ = 0;
    std::string lastKey_;  // the key the game got at the poll before
    std::string expected_;
    std::string typed_;
};

}  // namespace progress
