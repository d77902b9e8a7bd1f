/*
 * Checks how a program run ends when its body throws a fatal error, asks to exit or simply
 * returns. Each test scripts the keys and screen shots, runs a small body on the headless machine,
 * and then looks at the returned status and, for the stops that are shown, at standard error and
 * the shot taken while the stop was waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/fatal.h"
#include "support/memory_file_store.h"

namespace {

using test_support::MemoryFileStore;
using test_support::ScriptedPlatform;

// rfind with position 0 can match only at the start of the row, so whatever follows the text there
// doesn't matter.
bool anyRowStartsWith(const platform::headless::Shot& shot, const std::string& text) {
    return std::any_of(shot.rows.begin(), shot.rows.end(),
                       [&](const std::string& row) { return row.rfind(text, 0) == 0; });
}

TEST(FatalStop, ShowsTheErrorWaitsForAKeyAndEndsAsAFailure) {
    MemoryFileStore store;
    // The shot comes before the key, so it catches the message while the stop is still waiting.
    ScriptedPlatform machine("wait 0.5\nshot stop.png\nkey x\n", store);
    machine.screen().locate(3, 5);
    // The cursor is left behind this text. A message printed straight on from there would not
    // begin its row, and the check below would fail.
    machine.screen().print("half a line", platform::LineEnd::Stay);
    testing::internal::CaptureStderr();
    const int status = machine.run([] { throw platform::FatalError("File not found"); });
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, platform::kFatalErrorStatus);
    EXPECT_NE(errors.find("File not found"), std::string::npos);
    ASSERT_EQ(machine.shots().size(), 1U);
    const platform::headless::Shot& shot = machine.shots()[0];
    // The message starts on a line of its own below what was on the screen.
    EXPECT_TRUE(anyRowStartsWith(shot, "File not found"));
    EXPECT_TRUE(anyRowStartsWith(shot, "Hit any key to return to system"));
    // It waited for the key, which comes 0.6 s after the start.
    EXPECT_GE(machine.machine().nowMicroseconds(), 600'000);
}

// The line on standard error may be worded in the system's language; the screen keeps the
// error's own text.
TEST(FatalStop, TheTerminalsWordingLeavesTheScreensText) {
    MemoryFileStore store;
    ScriptedPlatform machine("wait 0.5\nshot stop.png\nkey x\n", store);
    testing::internal::CaptureStderr();
    // runProgram is called directly here to pass a wording function. Its angle brackets show which
    // output went through it: standard error has them, the screen doesn't.
    const int status = platform::runProgram(
        machine.platform(), [](const std::string& text) { return "<" + text + ">"; },
        [] { throw platform::FatalError("res.dat: Permission denied"); });
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, platform::kFatalErrorStatus);
    EXPECT_EQ(errors, "mecanografia: <res.dat: Permission denied>\n");
    ASSERT_EQ(machine.shots().size(), 1U);
    EXPECT_TRUE(anyRowStartsWith(machine.shots()[0], "res.dat: Permission denied"));
}

TEST(FatalStop, NormalEndKeepsItsStatus) {
    MemoryFileStore store;
    ScriptedPlatform machine("", store);
    // The script holds no key, so neither ending may wait for one.
    EXPECT_EQ(machine.run([] { throw platform::ProgramExit{0}; }), 0);
    EXPECT_EQ(machine.run([] {}), 0);
}

TEST(FatalStop, ReplayTimeoutDuringTheStopKeepsItsOwnStatus) {
    MemoryFileStore store;
    // The script runs out while the stop still waits for a key, and the timeout's status is
    // returned in place of the fatal error's.
    ScriptedPlatform machine("wait 0.1\n", store);
    EXPECT_EQ(machine.run([] { throw platform::FatalError("Input past end of file"); }),
              platform::headless::kReplayTimeoutStatus);
}

}  // namespace
