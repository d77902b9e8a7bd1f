/*
 * Collects the events of one phrase and appends its record once. Entering PhraseReady opens the
 * phrase and empties the lists of wrong keys, keystroke fills them, and phraseEnded either writes
 * at once or leaves the ending in ending_ until AfterStatistics is entered. inPhrase_ and ending_
 * together decide whether a record is due, and writePhrase clears both.
 */
#include "progress/phrase_recorder.h"

#include <cmath>

#include "base/exercises.h"
#include "results/statistics.h"

namespace progress {

using game::FlowState;
using game::GameState;

namespace {

Ending historyEnding(game::PhraseEnding ending) {
    switch (ending) {
        case game::PhraseEnding::Typed:
            return Ending::Completed;
        case game::PhraseEnding::PlayerWon:
            return Ending::PlayerWon;
        case game::PhraseEnding::RivalWon:
            return Ending::RivalWon;
        case game::PhraseEnding::TimeLimit:
            return Ending::TimedOut;
    }
    // Reached only by a value that matches no case; without it the function could end with no
    // value returned.
    return Ending::Completed;
}

}  // namespace

void PhraseRecorder::keystroke(const game::Keystroke& keystroke) {
    // Both strings grow together, which keeps each expected character at the same place as the one
    // typed for it, as the reader of the history demands.
    if (inPhrase_ && !keystroke.right) {
        expected_ += keystroke.expected;
        typed_ += keystroke.typed;
    }
}

HistoryRecord PhraseRecorder::started(const GameState& state) const {
    HistoryRecord record;
    // The clock is read when the record is built, so the date is that of the phrase's end, not of
    // its beginning.
    record.when = platform::isoDateTime(calendar_.now());
    record.exercise = game::exerciseName(state);
    return record;
}

void PhraseRecorder::writePhrase(const GameState& state, Ending ending) {
    HistoryRecord record = started(state);
    record.phrase = static_cast<int>(state.phraseIndex);
    record.hundredths = std::llround(state.elapsed * 100);
    record.keystrokes = static_cast<int>(state.keystrokes);
    record.correct = static_cast<int>(state.cursorPos);
    record.keysPerMinute = state.keysPerMinute;
    record.correctPerMinute = state.correctPerMinute;
    record.effectiveness = state.effectiveness;
    if (state.modeCombat == 1) {
        // The fraction is dropped, since the record holds a whole number: a rivalDivisor of 2.5
        // gives 150 per minute.
        record.rivalPerMinute = static_cast<int>(state.rivalDivisor * 60);
    }
    record.ending = ending;
    record.expected = expected_;
    record.typed = typed_;
    // The recorded number is used as the index as it stands, with nothing subtracted.
    record.text = state.phrases[static_cast<std::size_t>(state.phraseIndex)];
    file_.append(record);
    inPhrase_ = false;
    ending_.reset();
}

void PhraseRecorder::flowEntering(FlowState next, const GameState& state) {
    if (next == FlowState::PhraseReady) {
        inPhrase_ = true;
        // Whatever an abandoned phrase left behind is dropped here, so its wrong keys do not pass
        // into the next record.
        ending_.reset();
        expected_.clear();
        typed_.clear();
    } else if (next == FlowState::AfterStatistics && inPhrase_ && ending_) {
        writePhrase(state, *ending_);
    }
}

void PhraseRecorder::phraseEnded(game::PhraseEnding ending, const GameState& state) {
    if (!inPhrase_) {
        return;
    }
    ending_ = historyEnding(ending);
    if (ending != game::PhraseEnding::TimeLimit) {
        return;  // written once its statistics are done
    }
    // Cut by the time limit, the phrase has no statistics: its figures are worked out as the
    // statistics would have worked them out, up to the last reading of the clock.
    GameState cut = state;
    // The statistics are computed on the copy, because the game's own state is only lent for
    // reading; writePhrase must therefore be given the copy.
    cut.endTime = cut.nowTime;
    results::computePhraseStatistics(cut);
    writePhrase(cut, *ending_);
}

void PhraseRecorder::challengeEnded(const GameState& state) {
    HistoryRecord record = started(state);
    // Needs no open phrase. The phrase number and key counts stay at 0, and the totals take the
    // place of one phrase's figures.
    record.ending = Ending::ChallengeSummary;
    record.hundredths = std::llround(state.totalElapsed * 100);
    record.keysPerMinute = state.totalKeysPerMinute;
    record.correctPerMinute = state.totalCorrectPerMinute;
    record.effectiveness = state.totalEffectiveness;
    record.score = std::llround(state.score);
    file_.append(record);
}

}  // namespace progress
