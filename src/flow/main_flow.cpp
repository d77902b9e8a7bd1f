/*
 * Drives the game as a state machine: a step does its screen work and names the next FlowState,
 * and one endless loop reports that state to the observer and runs it. The steps share a single
 * GameState, whose mode flags, set from the menu choice, decide the route after each phrase. The
 * menu and mix routes reset all state, while a challenge clears only a few fields, since its
 * phrase number must survive. The loop never returns normally; the last step leaves it by
 * throwing.
 */
#include "flow/main_flow.h"

#include "base/waits.h"
#include "exercise/phrase_run.h"
#include "exercise/phrases.h"
#include "flow/menus.h"
#include "keyboard/keyboard_picture.h"
#include "platform/cp437_text.h"
#include "results/challenge_summary.h"
#include "results/high_scores.h"
#include "results/name_entry.h"
#include "results/statistics.h"

namespace game {

using platform::Platform;

using platform::LineEnd;
using platform::operator""_cp437;
using platform::ScreenMode;

namespace {

// Must match the number of texts in the phrase table: a challenge adds 1 to phraseIndex before
// each phrase and ends when it equals this value, so a larger one would ask for a phrase without a
// text.
constexpr float kChallengePhrases = 32;

void printAt(Platform& platform, int row, int column, std::string_view text) {
    platform.screen.locate(row, column);
    platform.screen.print(text, LineEnd::NewLine);
}

// Polls until the key is "s" or "n" in either case, keeping it in lastKey.
void pollForYesOrNo(GameState& state, Platform& platform) {
    do {
        // An empty poll matches neither letter and keeps the loop going. As small letters are
        // kept, callers need only compare with "s" and may take anything else as "n".
        state.lastKey = toSmallLetters(platform.input.poll());
    } while (state.lastKey != "s" && state.lastKey != "n");
}

FlowState menuCycle(GameState& state, Platform& platform) {
    platform.screen.setMode(ScreenMode::Mode13);
    pauseDiscardingKeys(state.pauseStart, state.pauseNow, state.lastKey, platform);
    platform.screen.clearScreen();
    // The reset must come before the menu, which leaves its choice in menuCursorY for the
    // dispatch. It also drops the previous mode flags, which the dispatch sets but does not clear.
    resetAllState(state, platform);
    runMainMenu(state, platform);
    return FlowState::Dispatch;
}

// Exact comparison of floats works here because the marker starts at 56 and moves by whole steps
// of 16: two steps down give 88, the line of kLineElReto.
FlowState dispatch(GameState& state, Platform& platform) {
    if (state.menuCursorY == kLineFraseSimple) {
        state.modeSimple = 1;
    }
    if (state.menuCursorY == kLineFraseMix) {
        state.modeMix = 1;
    }
    if (state.menuCursorY == kLineElReto) {
        state.modeChallenge = 1;
        results::askPlayerName(state.playerName, platform);
    }
    if (state.menuCursorY == kLineNefaCombate) {
        state.modeCombat = 1;
    }
    if (state.menuCursorY == kLinePuntuaciones) {
        platform.screen.clearScreen();
        results::showHighScores(state.score, state.playerName, platform);
        return FlowState::MenuCycle;
    }
    if (state.menuCursorY == kLineSalir) {
        return FlowState::ProgramEnd;
    }
    return FlowState::CombatCheck;
}

FlowState exerciseStart(GameState& state, Platform& platform) {
    platform.screen.setMode(ScreenMode::Mode12);
    pauseDiscardingKeys(state.pauseStart, state.pauseNow, state.lastKey, platform);
    // Seeded before choosePhrase draws its number: 0.5 would give floor(16) + 1 = phrase 17. A
    // challenge draws none and takes the next phrase in order.
    platform.random.seed(platform.clock.secondsSinceMidnight());
    keyboard::drawKeyboardPicture(state, platform.screen);
    exercise::fillPhraseTable(state);
    exercise::choosePhrase(state, platform);
    return FlowState::PhraseReady;
}

FlowState afterStatistics(const GameState& state) {
    // Tested before the plain challenge case, which phrase 32 also meets. The mode belongs in the
    // test because a random choice can be phrase 32 too.
    if (state.phraseIndex == kChallengePhrases && state.modeChallenge == 1) {
        return FlowState::ChallengeEnd;
    }
    if (state.modeChallenge == 1) {
        return FlowState::ChallengeNext;
    }
    return FlowState::ContinuePrompt;
}

FlowState challengeNext(GameState& state, Platform& platform) {
    waitKeyClearScreen(platform);
    state.modeChallenge = 1;
    // Only these fields are cleared, not all state: phraseIndex has to carry on, so that phrase 5
    // is followed by phrase 6.
    state.challengePhraseDone = 0;
    state.timingStarted = 0;
    state.cursorPos = 0;
    state.keystrokes = 0;
    return FlowState::CombatCheck;
}

FlowState continuePrompt(GameState& state, Platform& platform) {
    platform.screen.setColour(4);
    printAt(platform, 25, 23, "¿Continuamos (s/n)?"_cp437);
    pollForYesOrNo(state, platform);
    if (state.lastKey == "s") {
        // The same answer leads to different places: in mix "s" goes on and "n" returns to the
        // menu, while otherwise "s" returns to the menu and "n" ends the program.
        return state.modeMix == 1 ? FlowState::MixNext : FlowState::MenuCycle;
    }
    return state.modeMix == 1 ? FlowState::MenuCycle : FlowState::ProgramEnd;
}

FlowState mixNext(GameState& state, Platform& platform) {
    resetAllState(state, platform);
    // Set after the reset, which would wipe it; without it the next prompt would no longer follow
    // the mix route.
    state.modeMix = 1;
    platform.screen.clearScreen();
    return FlowState::CombatCheck;
}

FlowState challengeEnd(GameState& state, Platform& platform) {
    results::showChallengeSummary(state, platform);
    // The score has to be used before the menu route, which resets all state.
    results::showHighScores(state.score, state.playerName, platform);
    platform.screen.clearScreen();
    platform.screen.setColour(4);
    printAt(platform, 13, 12, "¿CONTINUAMOS (S/N)?"_cp437);
    pollForYesOrNo(state, platform);
    if (state.lastKey == "s") {
        platform.screen.clearScreen();
        return FlowState::MenuCycle;
    }
    return FlowState::ProgramEnd;
}

[[noreturn]] void programEnd(Platform& platform) {
    platform.shell.run("cd\\");
    platform.shell.run("cls");
    // Throwing instead of exiting lets the stack unwind through runMainFlow, so that its key watch
    // is removed.
    throw platform::ProgramExit{0};
}

// The title box: mode 13, the box, the two lines in capitals, the blue fills, a key.
void showTitle(GameState& state, Platform& platform) {
    platform.screen.setMode(ScreenMode::Mode13);
    resetAllState(state, platform);
    platform.screen.clearScreen();
    platform.screen.box(10, 65, 310, 135, 15, platform::BoxStyle::Outline);
    printAt(platform, 12, 3, toCapitals(std::string("Bienvenidos al curso de mecanografía"_cp437)));
    printAt(platform, 14, 15, toCapitals("de Dovu Zoze"));
    // The inside of the box, then the holes of the four letters "O".
    constexpr int kSeeds[][2] = {{15, 70}, {91, 92}, {170, 92}, {250, 92}, {187, 109}};
    // The seeds depend on the text's place. Mode 13 has character cells 8 pixels wide, so the "O"
    // of "Bienvenidos", tenth from column 3, is in column 12, x 88 to 95, where the seed at 91
    // falls. Rewording or moving a line means moving its seeds.
    for (const auto& seed : kSeeds) {
        platform.screen.floodFill(seed[0], seed[1], 1, 15);
    }
    waitKeyClearScreen(platform);
}

}  // namespace

void runMainFlow(Platform& platform, GameObserver* observer) {
    GameState state;
    GameObserver unwatched;
    // A plain GameObserver stands in for a null one, so the calls below need no test; the input
    // device is still given the pointer itself, null or not.
    GameObserver& watch = observer != nullptr ? *observer : unwatched;
    // The observer watches the keys for this run only, however it ends.
    struct KeyWatch {
        platform::InputDevice& input;
        ~KeyWatch() { input.observeKeys(nullptr); }
    } keyWatch{platform.input};
    platform.input.observeKeys(observer);
    FlowState next = FlowState::Title;
    for (;;) {
        // Told before the step runs, so the observer sees the state as the previous step left it.
        watch.enter(next, state);
        switch (next) {
            case FlowState::Title:
                showTitle(state, platform);
                next = FlowState::MenuCycle;
                break;
            case FlowState::MenuCycle:
                next = menuCycle(state, platform);
                break;
            case FlowState::Dispatch:
                next = dispatch(state, platform);
                break;
            case FlowState::CombatCheck:
                if (state.modeCombat == 1) {
                    runDifficultyMenu(state, platform);
                }
                next = FlowState::ExerciseStart;
                break;
            case FlowState::ExerciseStart:
                next = exerciseStart(state, platform);
                break;
            // The typing step is entered within the phrase's run, which tells the observer of
            // it; the flow itself always starts a phrase at its ready step.
            case FlowState::PhraseReady:
            case FlowState::PhraseTyping:
                // A timeout skips the statistics and goes to the menu, whose reset also ends a
                // challenge or mix under way.
                next = exercise::runPhrase(state, platform, watch) ==
                               exercise::PhraseOutcome::completed
                           ? FlowState::Statistics
                           : FlowState::MenuCycle;
                break;
            case FlowState::Statistics:
                results::computePhraseStatistics(state);
                results::showPhraseStatistics(state, platform);
                next = FlowState::AfterStatistics;
                break;
            case FlowState::AfterStatistics:
                next = afterStatistics(state);
                break;
            case FlowState::ChallengeNext:
                next = challengeNext(state, platform);
                break;
            case FlowState::ContinuePrompt:
                next = continuePrompt(state, platform);
                break;
            case FlowState::MixNext:
                next = mixNext(state, platform);
                break;
            case FlowState::ChallengeEnd:
                // Told first, because the step then waits for an answer and may lead to the
                // program's end.
                watch.challengeOver(state);
                next = challengeEnd(state, platform);
                break;
            case FlowState::ProgramEnd:
                programEnd(platform);
        }
    }
}

}  // namespace game
