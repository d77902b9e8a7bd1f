/*
 * Checks that resetAllState returns a GameState to its default values, closes the open input file
 * and puts sound back in the foreground while the screen stays as it was, and that the case
 * converters leave accented letters alone. The reset is judged by comparing a filled record with a
 * default one, and by what the scripted machine's devices do afterwards.
 */
#include "base/game_state.h"

#include <gtest/gtest.h>

#include "support/memory_file_store.h"

namespace {

using game::GameState;
using test_support::MemoryFileStore;
using test_support::ScriptedPlatform;

// Every field holds something other than its cleared value; a field added to GameState gets a
// value here too.
GameState filledState() {
    // A field left out here would already equal its default, and the comparison after the reset
    // would pass even if the reset skipped it.
    GameState state;
    state.pauseStart = state.pauseNow = 1.5;
    state.lastKey = "x";
    state.menuCursorY = 88;
    state.modeCombat = state.modeSimple = state.modeMix = state.modeChallenge = 1;
    state.playerName = "ANA";
    state.score = 638;
    state.challengePhraseDone = state.timingStarted = 1;
    state.cursorPos = state.keystrokes = 20;
    state.rivalDivisor = 6;
    state.keyOutlineColour = 8;
    state.keyLightColour = 15;
    state.phraseIndex = 6;
    state.lastKeyX = state.lastKeyY = -1;
    state.spaceBarUnlit = state.rivalPos = 1;
    state.simplePhraseDone = state.mixPhraseDone = 1;
    state.startTime = state.nowTime = state.endTime = state.elapsed = 2.5;
    state.playerWon = state.rivalWon = 1;
    state.keysPerMinute = state.correctPerMinute = state.effectiveness = 80;
    state.averageDivisor = 32;
    state.totalElapsed = 36;
    state.totalKeysPerMinute = state.totalCorrectPerMinute = state.totalEffectiveness = 300;
    state.secondsText = " 7";
    for (std::string& phrase : state.phrases) {
        phrase = "Jarl.";
    }
    return state;
}

TEST(ResetAllState, ClearsEveryFieldAndLeavesTheScreen) {
    MemoryFileStore store;
    ScriptedPlatform machine("", store);
    machine.screen().setColour(4);
    machine.screen().locate(5, 7);
    // Stay keeps the cursor on the row, so printing at column 7 leaves it at column 8.
    machine.screen().print("X", platform::LineEnd::Stay);
    const std::uint64_t picture = machine.screen().generation();

    GameState state = filledState();
    game::resetAllState(state, machine.platform());

    EXPECT_TRUE(state == GameState{}) << "a field keeps a value that resetAllState must clear";
    // The screen, its colour and its cursor stay as they were.
    EXPECT_EQ(machine.screen().generation(), picture);
    EXPECT_EQ(machine.screen().colour(), 4);
    EXPECT_EQ(machine.screen().cursorColumn(), 8);
}

TEST(ResetAllState, ClosesTheOpenFileAndRestoresTheForegroundSound) {
    MemoryFileStore store;
    // The file begins with a number, so readNumber would succeed if it were still open.
    store.files["res.dat"] = "1,\"A\"\r\n";
    ScriptedPlatform machine("", store);
    platform::Platform& platform = machine.platform();
    ASSERT_TRUE(platform.files.openForInputIfExists("res.dat"));
    // In the PLAY language mb sends sound to the background, the state that the reset has to undo.
    platform.sound.play("mb");
    GameState state;
    game::resetAllState(state, platform);

    EXPECT_THROW(platform.files.readNumber(), platform::FatalError);
    // In the foreground the second one-second tone waits for the first to end.
    const std::int64_t before = machine.machine().nowMicroseconds();
    platform.sound.tone(50, platform::SoundDevice::kTicksPerSecond);
    platform.sound.tone(50, platform::SoundDevice::kTicksPerSecond);
    EXPECT_GE(machine.machine().nowMicroseconds() - before, 1'000'000);
}

TEST(Capitals, OnlyTheLettersAToZChange) {
    // In code page 437 these bytes are í and ñ. The literals are split because a hex escape takes
    // in every hex digit that follows, and the letter a is one.
    EXPECT_EQ(game::toCapitals("mecanograf\xA1"
                               "a \xA4 zz"),
              "MECANOGRAF\xA1"
              "A \xA4 ZZ");
    EXPECT_EQ(game::toSmallLetters("S N \xA5 \x90"), "s n \xA5 \x90");
}

}  // namespace
