#pragma once
// The one hook through which the additions beside the game (the history, the voice) see it: the
// main flow's states as it enters them, with the game's record, and every key that the game's
// polls take. An observer reads the record and never changes it; what it shows or says of its
// own, it gives back before the game goes on.

#include <string>
#include <vector>

#include "base/game_state.h"
#include "platform/input.h"

namespace game {

// The states of the main flow, in the order the program meets them.
enum class FlowState {
    Title,
    MenuCycle,
    Dispatch,
    CombatCheck,
    ExerciseStart,
    PhraseRun,
    Statistics,
    AfterStatistics,
    ChallengeNext,
    ContinuePrompt,
    MixNext,
    ChallengeEnd,
    ProgramEnd,
};

class GameObserver : public platform::KeyObserver {
  public:
    // The main flow is about to run this state. The record is the same one for the whole run.
    virtual void flowEntering(FlowState next, const GameState& state) = 0;
};

// Several observers as one, told in turn, in the order given, of every state and every poll. A
// key that one of them keeps from the game reaches the ones after it as a poll that found none.
class GameObservers final : public GameObserver {
  public:
    explicit GameObservers(std::vector<GameObserver*> observers)
        : observers_(std::move(observers)) {}

    void flowEntering(FlowState next, const GameState& state) override {
        for (GameObserver* observer : observers_) {
            observer->flowEntering(next, state);
        }
    }

    std::string keyTaken(std::string key) override {
        for (GameObserver* observer : observers_) {
            key = observer->keyTaken(std::move(key));
        }
        return key;
    }

  private:
    std::vector<GameObserver*> observers_;
};

}  // namespace game
