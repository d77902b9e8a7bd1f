#pragma once
// The one hook through which the additions beside the game (the history, the voice, the touch
// controls) see it. The game tells them what happens as it happens: each state of the main flow
// as it enters it, the phrase's ready step and typing step among them; each keystroke of a
// phrase, right or wrong; how a phrase ended; the end of a challenge; and every key that its
// polls take. An observer reads the game's record and never changes it; what it shows or says
// of its own, it gives back before the game goes on.

#include <string>
#include <utility>
#include <vector>

#include "base/game_state.h"
#include "platform/input.h"

namespace game {

// The states of the main flow, in the order the program meets them. A phrase has two: its ready
// step (the ready prompt, until its key is taken) and its typing step (from the phrase on the
// screen until its loop ends, typed, lost or cut by the time limit).
enum class FlowState {
    Title,
    MenuCycle,
    Dispatch,
    CombatCheck,
    ExerciseStart,
    PhraseReady,
    PhraseTyping,
    Statistics,
    AfterStatistics,
    ChallengeNext,
    ContinuePrompt,
    MixNext,
    ChallengeEnd,
    ProgramEnd,
};

// One key of a phrase that the keyboard picture has: the phrase's character that was wanted and
// the key typed, both one code page 437 byte. A right key is the wanted one and moved the cursor.
struct Keystroke {
    char expected = 0;
    char typed = 0;
    bool right = false;

    bool operator==(const Keystroke&) const = default;
};

// How a phrase's loop ended.
enum class PhraseEnding {
    Typed,      // typed to its end, in an exercise without a rival
    PlayerWon,  // typed to its end before the rival
    RivalWon,   // the rival typed it first
    TimeLimit,  // cut by the time limit
};

// What an addition overrides: each event has a default that ignores it. The hook keeps, for all
// of them alike, whether a phrase is running.
class GameObserver : public platform::KeyObserver {
  public:
    // The main flow is about to run this state. The record is the same one for the whole run.
    void enter(FlowState next, const GameState& state) {
        phraseRunning_ = next == FlowState::PhraseTyping;
        onFlowEntering(next, state);
    }
    // A key of the phrase was handled: counted, lit, and clicked or beeped.
    void keystrokeHandled(const Keystroke& keystroke, const GameState& state) {
        onKeystroke(keystroke, state);
    }
    // The phrase's loop is over; its closing messages and waits come next.
    void phraseOver(PhraseEnding ending, const GameState& state) {
        phraseRunning_ = false;
        onPhraseEnded(ending, state);
    }
    // All the phrases of EL RETO are typed; its summary and the table come next.
    void challengeOver(const GameState& state) { onChallengeEnded(state); }

    std::string keyTaken(std::string key) override { return key; }

  protected:
    // From the typing step's start until its loop ends: the keys then are the phrase's, and
    // an addition's keys that would stop the game's picture go to the game instead.
    bool phraseRunning() const { return phraseRunning_; }

    virtual void onFlowEntering(FlowState /*next*/, const GameState& /*state*/) {}
    virtual void onKeystroke(const Keystroke& /*keystroke*/, const GameState& /*state*/) {}
    virtual void onPhraseEnded(PhraseEnding /*ending*/, const GameState& /*state*/) {}
    virtual void onChallengeEnded(const GameState& /*state*/) {}

  private:
    bool phraseRunning_ = false;
};

// Several observers as one, told in turn, in the order given, of every event and every poll. A
// key that one of them keeps from the game reaches the ones after it as a poll that found none.
class GameObservers final : public GameObserver {
  public:
    explicit GameObservers(std::vector<GameObserver*> observers)
        : observers_(std::move(observers)) {}

    std::string keyTaken(std::string key) override {
        for (GameObserver* observer : observers_) {
            key = observer->keyTaken(std::move(key));
        }
        return key;
    }

  protected:
    void onFlowEntering(FlowState next, const GameState& state) override {
        for (GameObserver* observer : observers_) {
            observer->enter(next, state);
        }
    }
    void onKeystroke(const Keystroke& keystroke, const GameState& state) override {
        for (GameObserver* observer : observers_) {
            observer->keystrokeHandled(keystroke, state);
        }
    }
    void onPhraseEnded(PhraseEnding ending, const GameState& state) override {
        for (GameObserver* observer : observers_) {
            observer->phraseOver(ending, state);
        }
    }
    void onChallengeEnded(const GameState& state) override {
        for (GameObserver* observer : observers_) {
            observer->challengeOver(state);
        }
    }

  private:
    std::vector<GameObserver*> observers_;
};

}  // namespace game
