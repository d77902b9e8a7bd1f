/*
 * Follows one phrase at a time by comparing the game's state from one key poll to the next, and
 * appends a record to the history file when the phrase ends. Entering PhraseRun resets the notes;
 * each poll then checks what the key before it did; entering AfterStatistics or MenuCycle writes
 * the record and closes the phrase. The recorder only reads the game's state, so it relies on
 * being called at every poll and flow change, in order.
 */
#include "progress/phrase_recorder.h"

#include <cmath>

#include "exercise/phrase_run.h"
#include "platform/input.h"
#include "results/statistics.h"

namespace progress {

using game::FlowState;
using game::GameState;

namespace {

std::string exerciseOf(const GameState& state) {
    if (state.modeCombat == 1) {
        return "NEFA COMBATE";
    }
    if (state.modeChallenge == 1) {
        return "EL RETO";
    }
    if (state.modeMix == 1) {
        return "FRASE MIX";
    }
    return "FRASE SIMPLE";
}

const std::string& phraseOf(const GameState& state) {
    return state.phrases[static_cast<std::size_t>(state.phraseIndex)];
}

// A keystroke must have been counted before the limit applies, so an untouched phrase never counts
// as timed out.
bool timedOut(const GameState& state) {
    return state.keystrokes > 0 &&
           platform::ElapsedTime::between(state.startTime, state.nowTime) > exercise::kTimeLimit;
}

}  // namespace

bool PhraseRecorder::phraseRunning(const GameState& state) const {
    if (!inPhrase_ || !readyOver_ || timedOut(state)) {
        return false;
    }
    const auto length = static_cast<float>(phraseOf(state).size());
    const bool over = state.simplePhraseDone == 1 || state.mixPhraseDone == 1 ||
                      state.challengePhraseDone == 1 ||
                      (state.cursorPos == length && state.rivalPos == length);
    return !over;
}

// A key that counted as a keystroke but did not move the cursor was wrong: the one the game
// got at the poll before, where the phrase's next character was wanted.
void PhraseRecorder::noteWrongKey(const GameState& state) {
    // With the cursor at 2 in "casa", an "x" that raises the keystrokes but leaves the cursor
    // there adds "s" to expected_ and "x" to typed_. Each mistake adds one byte to both strings,
    // so they stay aligned; an empty or longer key is skipped for that reason.
    if (state.keystrokes > keystrokesSeen_ && state.cursorPos == cursorSeen_ &&
        lastKey_.size() == 1) {
        const std::string& phrase = phraseOf(state);
        const auto at = static_cast<std::size_t>(state.cursorPos);
        if (at < phrase.size()) {
            expected_ += phrase[at];
            typed_ += lastKey_;
        }
    }
    keystrokesSeen_ = state.keystrokes;
    cursorSeen_ = state.cursorPos;
}

void PhraseRecorder::keyPolled(const std::string& key, const GameState& state) {
    if (!inPhrase_) {
        return;
    }
    // The state shows by now the effect of the key before, still in lastKey_; storing the new key
    // first would blame it for the older one's mistake.
    noteWrongKey(state);
    lastKey_ = key;
    // The ready prompt's wait throws away what its first polls take; the first key after them
    // ends it.
    ++pollsInPhrase_;
    if (!key.empty() && pollsInPhrase_ >= platform::kKeyWaitDrainPolls) {
        readyOver_ = true;
    }
}

HistoryRecord PhraseRecorder::started(const GameState& state) const {
    HistoryRecord record;
    // The time is read when the record is made, which is at the end of the phrase or challenge.
    record.when = platform::isoDateTime(calendar_.now());
    record.exercise = exerciseOf(state);
    return record;
}

void PhraseRecorder::writePhrase(const GameState& state, Ending ending) {
    HistoryRecord record = started(state);
    record.phrase = static_cast<int>(state.phraseIndex);
    // Rounded, not cut: a product such as 1233.9999 must give 1234 hundredths.
    record.hundredths = std::llround(state.elapsed * 100);
    record.keystrokes = static_cast<int>(state.keystrokes);
    record.correct = static_cast<int>(state.cursorPos);
    record.keysPerMinute = state.keysPerMinute;
    record.correctPerMinute = state.correctPerMinute;
    record.effectiveness = state.effectiveness;
    if (state.modeCombat == 1) {
        record.rivalPerMinute = static_cast<int>(state.rivalDivisor * 60);
    }
    record.ending = ending;
    record.expected = expected_;
    record.typed = typed_;
    file_.append(record);
    // Keeps a later MenuCycle from writing the same phrase again.
    inPhrase_ = false;
}

void PhraseRecorder::flowEntering(FlowState next, const GameState& state) {
    if (inPhrase_) {
        // No poll may follow the phrase's last key, so its effect is checked here, before the
        // notes are written or reset.
        noteWrongKey(state);
    }
    if (next == FlowState::PhraseRun) {
        inPhrase_ = true;
        readyOver_ = false;
        pollsInPhrase_ = 0;
        keystrokesSeen_ = state.keystrokes;
        cursorSeen_ = state.cursorPos;
        lastKey_.clear();
        expected_.clear();
        typed_.clear();
    } else if (next == FlowState::AfterStatistics && inPhrase_) {
        writePhrase(state, state.rivalWon == 1    ? Ending::RivalWon
                           : state.playerWon == 1 ? Ending::PlayerWon
                                                  : Ending::Completed);
    } else if (next == FlowState::MenuCycle && inPhrase_) {
        // Cut by the time limit: the figures are worked out as the statistics would have
        // worked them out, up to the last reading of the clock.
        GameState cut = state;
        // Worked out on a copy, because the game's own state is const here.
        cut.endTime = cut.nowTime;
        results::computePhraseStatistics(cut);
        writePhrase(cut, Ending::TimedOut);
    } else if (next == FlowState::ChallengeEnd) {
        HistoryRecord record = started(state);
        record.ending = Ending::ChallengeSummary;
        record.hundredths = std::llround(state.totalElapsed * 100);
        record.keysPerMinute = state.totalKeysPerMinute;
        record.correctPerMinute = state.totalCorrectPerMinute;
        record.effectiveness = state.totalEffectiveness;
        record.score = std::llround(state.score);
        file_.append(record);
    }
}

}  // namespace progress
