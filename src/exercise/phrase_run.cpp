#include "exercise/phrase_run.h"

#include <string>
#include <string_view>

#include "base/waits.h"
#include "exercise/keystroke.h"
#include "exercise/phrase_screen.h"
#include "platform/cp437_text.h"

namespace exercise {

using game::GameState;
using platform::Platform;

using platform::LineEnd;
using platform::operator""_cp437;

namespace {

constexpr int kPromptColour = 4;
constexpr int kRivalColour = 4;
constexpr int kTimeLimitColour = 14;
constexpr int kOutcomeColour = 8;
constexpr int kScoreColour = 14;
constexpr int kMessageRow = 20;
constexpr int kMessageColumn = 4;
constexpr int kRivalRow = 3;

void printMessage(Platform& platform, std::string_view text) {
    platform.screen.locate(kMessageRow, kMessageColumn);
    platform.screen.print(text, LineEnd::NewLine);
}

// The ready prompt. The key that ends its wait is used up: it is not typed into the phrase.
void showReadyPrompt(Platform& platform) {
    platform.screen.setColour(kPromptColour);
    printMessage(platform, "Pulsa una tecla cuando estés preparado..."_cp437);
    game::waitKeyClearStrip(platform);
}

// The phrase with the arrow over its first character, and in the challenge the score so far.
void showPhrase(GameState& state, const std::string& phrase, Platform& platform) {
    platform::ScreenDevice& screen = platform.screen;
    screen.setColour(kPhraseColour);
    screen.locate(kPhraseRow, 1);
    screen.print(phrase, LineEnd::NewLine);
    screen.locate(kArrowRow, 1);
    screen.print(kArrow, LineEnd::NewLine);
    if (state.modeChallenge == 1) {
        screen.locate(1, 65);
        screen.print("PUNTOS", LineEnd::NewLine);
        screen.setColour(kScoreColour);
        // Right-aligned in 11 columns, so the last digit falls under the final "S".
        screen.locate(2, 60);
        screen.printUsing("###########", state.score, LineEnd::NewLine);
    }
}

bool phraseLoopOver(const GameState& state, float length) {
    return state.simplePhraseDone == 1 || state.mixPhraseDone == 1 ||
           state.challengePhraseDone == 1 ||
           (state.cursorPos == length && state.rivalPos == length);
}

// The rival of "NEFA COMBATE" types its next character once the elapsed time exceeds
// rivalPos / rivalDivisor seconds, at most one per pass. Its step and its win test come before
// the player's win test, so a tie goes to the rival.
void stepRival(GameState& state, const std::string& phrase, float length, Platform& platform) {
    platform.screen.setColour(kRivalColour);
    if (state.keystrokes > 0) {
        state.nowTime = platform.clock.secondsSinceMidnight();
    }
    if (platform.clock.exceeded(state.startTime, state.nowTime, state.rivalPos,
                                state.rivalDivisor) &&
        state.rivalPos < length && state.keystrokes > 0) {
        state.rivalPos += 1;
        const auto position = static_cast<std::size_t>(state.rivalPos);
        platform.screen.locate(kRivalRow, static_cast<int>(position));
        platform.screen.print(phrase.substr(position - 1, 1), LineEnd::NewLine);
    }
    if (state.rivalPos == length && state.playerWon == 0) {
        state.rivalWon = 1;
    }
    if (state.cursorPos == length && state.rivalWon == 0 && state.playerWon == 0) {
        state.playerWon = 1;
        state.endTime = platform.clock.secondsSinceMidnight();
    }
}

// Hands the key to the keystroke handling, and tells the observer of a key that it counted:
// one that moved the cursor was the phrase's next character.
void handleAndTell(GameState& state, const std::string& phrase, Platform& platform,
                   game::GameObserver& observer) {
    const float keystrokesBefore = state.keystrokes;
    const float cursorBefore = state.cursorPos;
    handleKeystroke(state, state.lastKey, platform);
    if (state.keystrokes > keystrokesBefore) {
        observer.keystrokeHandled({phrase[static_cast<std::size_t>(cursorBefore)],
                                   state.lastKey.front(), state.cursorPos > cursorBefore},
                                  state);
    }
}

game::PhraseEnding endingOf(const GameState& state) {
    if (state.rivalWon == 1) {
        return game::PhraseEnding::RivalWon;
    }
    return state.playerWon == 1 ? game::PhraseEnding::PlayerWon : game::PhraseEnding::Typed;
}

}  // namespace

PhraseOutcome runPhrase(GameState& state, Platform& platform, game::GameObserver& observer) {
    const std::string& phrase = state.phrases[static_cast<std::size_t>(state.phraseIndex)];
    const auto length = static_cast<float>(phrase.size());
    showReadyPrompt(platform);
    observer.enter(game::FlowState::PhraseTyping, state);
    showPhrase(state, phrase, platform);

    while (!phraseLoopOver(state, length)) {
        // Once the phrase is typed, keys are still read but thrown away.
        if (state.cursorPos < length) {
            state.lastKey = platform.input.poll();
        } else {
            state.lastKey.clear();
            platform.input.poll();
        }
        // The first counted key was handled in the pass before: timing starts now.
        if (state.keystrokes == 1 && state.timingStarted == 0) {
            state.timingStarted = 1;
            state.startTime = platform.clock.secondsSinceMidnight();
        }
        state.nowTime = platform.clock.secondsSinceMidnight();
        if (platform.clock.exceeded(state.startTime, state.nowTime, kTimeLimit) &&
            state.keystrokes > 0) {
            observer.phraseOver(game::PhraseEnding::TimeLimit, state);
            platform.screen.setColour(kTimeLimitColour);
            printMessage(platform, "Me parece que lo tuyo no es la mecanografía..."_cp437);
            game::waitKeyClearScreen(platform);
            return PhraseOutcome::timedOut;
        }
        if (state.cursorPos == length) {
            if (state.modeSimple == 1) {
                state.simplePhraseDone = 1;
            }
            if (state.modeMix == 1) {
                state.mixPhraseDone = 1;
            }
            if (state.modeChallenge == 1) {
                state.challengePhraseDone = 1;
            }
        }
        if (state.modeCombat == 1) {
            stepRival(state, phrase, length, platform);
        }
        platform.screen.setColour(kPhraseColour);
        handleAndTell(state, phrase, platform, observer);
    }

    // The end time is always the player's finish: in the race it was taken at the win, or is
    // taken now after a loss.
    if (state.modeCombat != 1) {
        state.endTime = platform.clock.secondsSinceMidnight();
    }
    observer.phraseOver(endingOf(state), state);
    platform.screen.setColour(kOutcomeColour);
    if (state.rivalWon == 1) {
        state.endTime = platform.clock.secondsSinceMidnight();
        printMessage(
            platform,
            game::toCapitals(std::string("¡Has perdido, si es que no vales para nada...!"_cp437)));
        game::waitKeyClearStrip(platform);
    }
    if (state.playerWon == 1) {
        printMessage(platform,
                     game::toCapitals(std::string("¡Me has ganado, pero volvere!"_cp437)));
        game::waitKeyClearStrip(platform);
    }
    platform.screen.setColour(kPromptColour);
    printMessage(platform, "Pega un teclazo para ver las estadísticas..."_cp437);
    game::waitKeyClearStrip(platform);
    return PhraseOutcome::completed;
}

}  // namespace exercise
