// Placeholders until the exercise is built.
#include "exercise/keystroke.h"
#include "exercise/phrase_run.h"
#include "exercise/phrases.h"

namespace exercise {

void fillPhraseTable(GameState&) {}
void choosePhrase(GameState& state, Platform&) { state.phraseIndex = 1; }
// Reporting a timeout sends the main flow from PhraseRun straight back to the menu, so no
// statistics are computed for an unplayed phrase.
PhraseOutcome runPhrase(GameState&, Platform&) { return PhraseOutcome::timedOut; }
void handleKeystroke(GameState&, const std::string&, Platform&) {}
void advanceCursor(GameState&, Platform&) {}

}  // namespace exercise
