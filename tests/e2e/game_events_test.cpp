// The events that the game tells its observers, for one phrase of each exercise and for a whole
// challenge, run through the headless machine: the flow's states in order with the phrase's two
// steps, each keystroke with the wanted and the typed character, how each phrase ended, the
// challenge's end, and when a phrase counts as running.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/game_observer.h"
#include "flow/main_flow.h"
#include "support/challenge_script.h"
#include "support/exercise_machine.h"

namespace game {
namespace {

const char* nameOf(FlowState state) {
    switch (state) {
        case FlowState::Title:
            return "Title";
        case FlowState::MenuCycle:
            return "MenuCycle";
        case FlowState::Dispatch:
            return "Dispatch";
        case FlowState::CombatCheck:
            return "CombatCheck";
        case FlowState::ExerciseStart:
            return "ExerciseStart";
        case FlowState::PhraseReady:
            return "PhraseReady";
        case FlowState::PhraseTyping:
            return "PhraseTyping";
        case FlowState::Statistics:
            return "Statistics";
        case FlowState::AfterStatistics:
            return "AfterStatistics";
        case FlowState::ChallengeNext:
            return "ChallengeNext";
        case FlowState::ContinuePrompt:
            return "ContinuePrompt";
        case FlowState::MixNext:
            return "MixNext";
        case FlowState::ChallengeEnd:
            return "ChallengeEnd";
        case FlowState::ProgramEnd:
            return "ProgramEnd";
    }
    return "?";
}

const char* nameOf(PhraseEnding ending) {
    switch (ending) {
        case PhraseEnding::Typed:
            return "Typed";
        case PhraseEnding::PlayerWon:
            return "PlayerWon";
        case PhraseEnding::RivalWon:
            return "RivalWon";
        case PhraseEnding::TimeLimit:
            return "TimeLimit";
    }
    return "?";
}

// Every event as one line; a run of right keys is one line with their count, so that a table
// can hold a whole phrase. Each key polled while a phrase runs is counted too.
class EventLog final : public GameObserver {
  public:
    std::vector<std::string> lines;
    int keysWhileRunning = 0;
    int keysOutsideAPhrase = 0;

    std::string keyTaken(std::string key) override {
        if (!key.empty()) {
            ++(phraseRunning() ? keysWhileRunning : keysOutsideAPhrase);
        }
        return key;
    }

  private:
    void onFlowEntering(FlowState next, const GameState&) override { add(nameOf(next)); }
    void onKeystroke(const Keystroke& keystroke, const GameState& state) override {
        EXPECT_TRUE(phraseRunning());
        // The record is the game's own: a right key has moved its cursor past the character.
        const std::string& phrase = state.phrases[static_cast<std::size_t>(state.phraseIndex)];
        if (keystroke.right) {
            EXPECT_EQ(phrase[static_cast<std::size_t>(state.cursorPos) - 1], keystroke.expected);
            ++rightRun_;
            return;
        }
        add(std::string("wrong ") + keystroke.typed + " for " + keystroke.expected);
    }
    void onPhraseEnded(PhraseEnding ending, const GameState&) override {
        add(std::string("end ") + nameOf(ending));
        EXPECT_FALSE(phraseRunning());
    }
    void onChallengeEnded(const GameState& state) override {
        add("challenge " + std::to_string(static_cast<int>(state.phraseIndex)));
    }

    void add(std::string line) {
        if (rightRun_ > 0) {
            lines.push_back("right " + std::to_string(rightRun_));
            rightRun_ = 0;
        }
        lines.push_back(std::move(line));
    }

    int rightRun_ = 0;
};

// The title, then the menu line that so many cursor-down keys reach, and a half-second wait for
// the pause after the change of mode.
std::string toMenuLine(int downs) {
    std::string script = "key space\nwait 0.5\n";
    for (int down = 0; down < downs; ++down) {
        script += "key down\n";
    }
    return script + "key enter\nwait 0.5\n";
}

const std::string kToSimple = toMenuLine(0);
const std::string kToMix = toMenuLine(1);
// NEFA COMBATE against the fastest rival, six characters a second.
const std::string kToFastCombat = toMenuLine(3) + "key down\nkey down\nkey enter\nwait 0.5\n";
const std::string kToSlowCombat = toMenuLine(3) + "key enter\nwait 0.5\n";
// From the main menu, after its pause, down to SALIR.
const std::string kQuit = "wait 0.5\nkey down\nkey down\nkey down\nkey down\nkey down\nkey enter\n";

// The phrase that the game chooses after these keys, learnt in a run that stops at it.
std::string phraseAfter(const std::string& prefix) {
    exercise_test::HeadlessGame game(prefix + "key space\nwait 0.1\nshot p.png\n");
    game.run(1);
    return exercise_test::phraseOnScreen(game.shot(0));
}

std::string typing(std::string_view cp437, const char* gap = "") {
    return std::string(gap) + "text " + exercise_test::scriptText(cp437) + "\n";
}

std::vector<std::string> eventsOf(const std::string& script, EventLog& log) {
    exercise_test::HeadlessGame game(script);
    const std::optional<int> status = game.run([&] { runMainFlow(game.platform(), &log); });
    EXPECT_EQ(status, 0);
    return log.lines;
}

const std::vector<std::string> kUpToThePhrase = {"Title",       "MenuCycle",     "Dispatch",
                                                 "CombatCheck", "ExerciseStart", "PhraseReady",
                                                 "PhraseTyping"};

std::vector<std::string> upToThePhraseThen(std::vector<std::string> rest) {
    std::vector<std::string> all = kUpToThePhrase;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

TEST(GameEvents, OnePhraseOfEachExerciseAsTheGameTellsIt) {
    const std::string simple = phraseAfter(kToSimple);
    const std::string mix = phraseAfter(kToMix);
    const std::string race = phraseAfter(kToSlowCombat);
    const std::string lost = phraseAfter(kToFastCombat);
    const std::string cut = phraseAfter(kToSimple);
    ASSERT_GT(simple.size(), 2U);
    const std::string simpleLength = std::to_string(simple.size());
    // No phrase starts with a "q".
    const std::string wrongFirst = std::string("wrong q for ") + simple[0];
    // A key that the drawn keyboard lacks is no keystroke.
    const std::string notAKey = "key f5\n";

    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> events;
        int keysWhileRunning;
    };
    const Case cases[] = {
        {"FRASE SIMPLE with a wrong key first, then n",
         kToSimple + "key space\nkey q\n" + notAKey + typing(simple) +
             "wait 0.5\nkey space\nwait 0.5\nkey space\nwait 0.5\nkey n\n",
         upToThePhraseThen({wrongFirst, "right " + simpleLength, "end Typed", "Statistics",
                            "AfterStatistics", "ContinuePrompt", "ProgramEnd"}),
         static_cast<int>(simple.size()) + 2},
        {"FRASE MIX, then n back to the menu and SALIR",
         kToMix + "key space\n" + typing(mix) +
             "wait 0.5\nkey space\nwait 0.5\nkey space\nwait 0.5\nkey n\n" + kQuit,
         upToThePhraseThen({"right " + std::to_string(mix.size()), "end Typed", "Statistics",
                            "AfterStatistics", "ContinuePrompt", "MenuCycle", "Dispatch",
                            "ProgramEnd"}),
         static_cast<int>(mix.size())},
        // The race goes on until the rival, at a character a second, has typed it too.
        {"NEFA COMBATE won against the slowest rival",
         kToSlowCombat + "key space\n" + typing(race) + "wait " + std::to_string(race.size() + 1) +
             "\nkey space\nwait 0.5\nkey space\nwait 0.5\nkey n\n",
         upToThePhraseThen({"right " + std::to_string(race.size()), "end PlayerWon", "Statistics",
                            "AfterStatistics", "ContinuePrompt", "ProgramEnd"}),
         static_cast<int>(race.size())},
        {"NEFA COMBATE lost to the fastest rival, one key a second",
         kToFastCombat + "key space\ngap 1\n" + typing(lost) +
             "gap 0.1\nwait 0.5\nkey space\nwait 0.5\nkey space\nwait 0.5\nkey n\n",
         upToThePhraseThen({"right " + std::to_string(lost.size()), "end RivalWon", "Statistics",
                            "AfterStatistics", "ContinuePrompt", "ProgramEnd"}),
         static_cast<int>(lost.size())},
        {"FRASE SIMPLE cut by the time limit, back to the menu",
         kToSimple + "key space\nkey q\nwait 100\nkey space\n" + kQuit,
         upToThePhraseThen({std::string("wrong q for ") + cut[0], "end TimeLimit", "MenuCycle",
                            "Dispatch", "ProgramEnd"}),
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EventLog log;
        EXPECT_EQ(eventsOf(test.script, log), test.events);
        // The phrase's keys ran while it ran, and F2's and F3's moments are all the others.
        EXPECT_EQ(log.keysWhileRunning, test.keysWhileRunning);
        EXPECT_GT(log.keysOutsideAPhrase, 0);
    }
}

TEST(GameEvents, AWholeChallengeIsThirtyTwoPhrasesThenItsEnd) {
    challenge_script::ChallengeTyping typing;
    typing.wrongKeyPhrase = 5;
    typing.shots = false;
    EventLog log;
    const std::vector<std::string> events =
        eventsOf(challenge_script::challengeScript(typing), log);

    std::vector<std::string> expected = {"Title", "MenuCycle", "Dispatch", "CombatCheck"};
    for (int number = 1; number <= challenge_script::kPhrases; ++number) {
        const std::string phrase = challenge_script::phrase(number);
        expected.insert(expected.end(), {"ExerciseStart", "PhraseReady", "PhraseTyping"});
        if (number == typing.wrongKeyPhrase) {
            expected.push_back(std::string("wrong q for ") + phrase[0]);
        }
        expected.insert(expected.end(), {"right " + std::to_string(phrase.size()), "end Typed",
                                         "Statistics", "AfterStatistics"});
        expected.push_back(number < challenge_script::kPhrases ? "ChallengeNext" : "ChallengeEnd");
        if (number < challenge_script::kPhrases) {
            expected.push_back("CombatCheck");
        }
    }
    expected.insert(expected.end(), {"challenge 32", "ProgramEnd"});
    EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace game
