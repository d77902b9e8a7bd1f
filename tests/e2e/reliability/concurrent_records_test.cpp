// Two games entering a record into one "res.dat" at nearly the same time, each a process of its
// own with the real high-score table: the first is held in the middle of its rewrite, with the
// new table written and flushed but not yet in place, and the second enters its record then.
// Both records are kept, every time: in one folder, through a symbolic link from another
// folder, and in a shared folder with the sticky bit, the second game another user's.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "backends/posix/disk_files.h"
#include "results/high_scores.h"
#include "support/child_program.h"
#include "support/child_setup.h"
#include "support/memory_file_store.h"
#include "support/replay_support.h"
#include "support/shot_text.h"

namespace reliability_test {
namespace {

constexpr char kFileName[] = "res.dat";
constexpr char kShowTable[] = "wait 0.05\nkey a\n";
constexpr char kStored[] =
    "900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n300,\"DANI\"\r\n100,\"EVA\"\r\n";
constexpr char kBoth[] =
    "5000,\"PRIMERO\"\r\n4000,\"SEGUNDO\"\r\n900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n";
constexpr int kRuns = 15;
// How long the first game's rewrite is held: far longer than the second game needs to reach its
// own, so that without the lock it would always come in between.
constexpr auto kHeld = std::chrono::milliseconds(150);

enum class Where { OneFolder, ThroughLink, StickyFolderTwoUsers };

struct RaceCase {
    const char* name;
    Where where;
};

void PrintTo(const RaceCase& c, std::ostream* out) {
    *out << c.name;
}

// One game that enters the score at the table, in the folder; its status tells how it ended.
int enterRecord(const std::filesystem::path& folder, float score, const std::string& name,
                const std::function<void()>& hold = {}) {
    platform::DiskFileStore store(folder);
    if (hold) {
        store.holdEachRewriteWith(hold);
    }
    test_support::ScriptedPlatform machine(kShowTable, store);
    results::showHighScores(score, name, machine.platform());
    return 0;
}

// Waits until the held game has made its sign.
void waitForSign(const std::filesystem::path& sign) {
    std::error_code error;
    while (!std::filesystem::exists(sign, error)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class ConcurrentRecords : public testing::TestWithParam<RaceCase> {};

TEST_P(ConcurrentRecords, BothRecordsAreKept) {
    const Where where = GetParam().where;
    if (where == Where::StickyFolderTwoUsers && ::geteuid() != 0) {
        GTEST_SKIP() << "only root may play the first of two users";
    }
    const test_support::TempFolder folder;
    std::filesystem::path first = folder.path() / "games";
    std::filesystem::path second = first;
    std::filesystem::create_directory(first);
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    if (where == Where::ThroughLink) {
        second = folder.path() / "elsewhere";
        std::filesystem::create_directory(second);
        std::filesystem::create_symlink(first / kFileName, second / kFileName);
    }
    if (where == Where::StickyFolderTwoUsers) {
        std::filesystem::permissions(first, std::filesystem::perms(01777));
    }
    const std::filesystem::path heldSign = folder.path() / "held";
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::ofstream(first / kFileName, std::ios::binary) << kStored;
        ::chmod((first / kFileName).c_str(), 0666);  // the second user may write it
        std::filesystem::remove(heldSign);
        test_support::ChildProgram firstGame([&] {
            return enterRecord(first, 5000, "PRIMERO", [&] {
                std::ofstream{heldSign};
                std::this_thread::sleep_for(kHeld);
            });
        });
        // The second game starts while the first one's rewrite is held.
        waitForSign(heldSign);
        const int secondStatus = runInChild([&] {
            if (where == Where::StickyFolderTwoUsers && !becomeUnprivileged()) {
                return kNotPermittedHere;
            }
            return enterRecord(second, 4000, "SEGUNDO");
        });
        if (secondStatus == kNotPermittedHere) {
            GTEST_SKIP() << "this machine does not permit an unprivileged user";
        }
        EXPECT_EQ(firstGame.wait(), 0);
        EXPECT_EQ(secondStatus, 0);
        ASSERT_EQ(folder.read("games/res.dat"), kBoth);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ConcurrentRecords,
                         testing::Values(RaceCase{"OneFolder", Where::OneFolder},
                                         RaceCase{"ThroughLink", Where::ThroughLink},
                                         RaceCase{"StickyFolderTwoUsers",
                                                  Where::StickyFolderTwoUsers}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game whose lock another game keeps far longer than any rewrite takes (a game stopped in its
// update) waits a few seconds, then enters its record all the same.
TEST(ConcurrentRecordsStuck, AGameHoldingTheLockDelaysTheOtherOnlyAFewSeconds) {
    const test_support::TempFolder folder;
    std::ofstream(folder.path() / kFileName, std::ios::binary) << kStored;
    const std::filesystem::path heldSign = folder.path() / "held";
    test_support::ChildProgram stuck([&] {
        return enterRecord(folder.path(), 5000, "PRIMERO", [&] {
            std::ofstream{heldSign};
            for (;;) {
                ::pause();
            }
        });
    });
    waitForSign(heldSign);
    EXPECT_EQ(runInChild([&] { return enterRecord(folder.path(), 4000, "SEGUNDO"); }), 0);
    EXPECT_EQ(
        folder.read(kFileName),
        "4000,\"SEGUNDO\"\r\n900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n300,\"DANI\"\r\n");
    stuck.kill();
}

}  // namespace
}  // namespace reliability_test
