// mecanografia-replay as a command: its arguments, its refusals and its own exit statuses.

#include <gtest/gtest.h>

#include "support/replay_support.h"

namespace {

using namespace test_support;

TEST_F(ReplayTest, AMalformedLineStopsTheToolNamingTheLine) {
    folder.write("bad.txt", "# one\nkey a\n\nkey foo\nkey b\n");
    const BinaryRun run = runReplayBinaryWithArguments({"bad.txt"}, folder.path());
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.standardError, "bad.txt:4: unknown key name 'foo'\n");
    EXPECT_EQ(run.files.size(), 1U) << "the game must not have run";
}

// Only "good.txt" exists, so each list fails for its own reason: no script, an absent one, two
// scripts, an option without its value, an unknown option, a log without a script.
TEST_F(ReplayTest, BadArgumentsStopTheTool) {
    folder.write("good.txt", "key a\n");
    const std::vector<std::vector<std::string>> kArguments = {
        {},
        {"missing.txt"},
        {"good.txt", "good.txt"},
        {"good.txt", "--log"},
        {"good.txt", "--verbose"},
        {"--log", "log.txt"},
    };
    for (const std::vector<std::string>& arguments : kArguments) {
        const BinaryRun run = runReplayBinaryWithArguments(arguments, folder.path());
        EXPECT_EQ(run.exitStatus, 2) << testing::PrintToString(arguments);
        EXPECT_NE(run.standardError, "") << testing::PrintToString(arguments);
    }
}

TEST_F(ReplayTest, AGameStillRunningLongAfterTheScriptEndsStatusThree) {
    // One key leaves the title; then nothing ever chooses in the main menu.
    const BinaryRun run = runBinary("key a\n");
    EXPECT_EQ(run.exitStatus, 3) << run.standardError;
}

// Counted from the start of the run, the timeout would come 10 s sooner and miss the window, which
// is only 1 ms wide.
TEST_F(ReplayTest, TheTimeoutCountsFromTheScriptsEnd) {
    const platform::headless::ReplayResult result = runScript("key a\nwait 10\n", false);
    EXPECT_EQ(result.exitStatus, platform::headless::kReplayTimeoutStatus);
    EXPECT_GT(result.endMicroseconds, 130'100'000);
    EXPECT_LE(result.endMicroseconds, 130'101'000);
}

TEST_F(ReplayTest, TheSameScriptGivesTheSameRun) {
    // The title, the main menu and "SALIR": the pause at the menu reads the clock.
    const std::string_view script =
        "wait 0.2\nshot a.png\nkey x\nwait 0.5\nshot b.png\n"
        "key down\nkey down\nkey down\nkey down\nkey down\nkey enter\n";
    const platform::headless::ReplayResult first = runScript(script, false);
    const platform::headless::ReplayResult second = runScript(script, false);
    EXPECT_EQ(first.exitStatus, 0);
    EXPECT_EQ(second.exitStatus, 0);
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.endMicroseconds, second.endMicroseconds);
    // Both counts are asserted, not just expected, because the loop indexes both lists by the
    // first one's size.
    ASSERT_EQ(first.shots.size(), 2U);
    ASSERT_EQ(second.shots.size(), 2U);
    for (std::size_t shot = 0; shot < first.shots.size(); ++shot) {
        // Compared inside EXPECT_TRUE so that a difference prints the number of the shot and not
        // the pixels.
        EXPECT_TRUE(first.shots[shot].pixels == second.shots[shot].pixels) << shot;
    }
}

}  // namespace
