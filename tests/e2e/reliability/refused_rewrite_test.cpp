// The rewrite of "res.dat" refused by the system, for real: a file that the game may not write
// in a folder that it may not write in, a folder mounted read-only, a file system that is full.
// Each time the real mecanografia-replay offers the table an entry that enters, the fatal stop says
// which file and why, the program ends with status 1, and the old file is there as it was, with
// nothing beside it. Where this machine does not permit the user or the mount a case needs, it is
// skipped; the same failure through the fault-injecting file store always runs, and shows the
// stop on the screen.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/child_setup.h"
#include "support/game_run.h"
#include "support/memory_file_store.h"
#include "support/read_file.h"
#include "support/replay_support.h"

namespace reliability_test {
namespace {

constexpr char kFileName[] = "res.dat";
// A fifth score below 0, so that the 0 that "PUNTUACIONES" offers enters the table and the file
// is rewritten, as it is at the end of a challenge.
constexpr char kStored[] =
    "900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n300,\"DANI\"\r\n-1,\"EVA\"\r\n";
// The title's key, "PUNTUACIONES", and a key for the fatal stop; in this process, a shot of
// the stop before it (the replay tool could not write it into a folder that refuses files).
const std::string kToTheStop =
    "key space\nwait 0.5\nkey down\nkey down\nkey down\nkey down\nkey enter\nwait 0.5\n";
const std::string kShowScores = kToTheStop + "key a\n";
const std::string kShowScoresAndStop = kToTheStop + "shot stop.png\nkey a\n";
constexpr char kStopPrompt[] = "Hit any key to return to system";

enum class Refusal { UnprivilegedUser, ReadOnlyMount, FullFileSystem };

struct RefusalCase {
    const char* name;
    Refusal refusal;
    const char* reason;  // the system's, as the stop shows it
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Fills the file system of the folder up to its last byte.
void fill(const std::filesystem::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(512, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
}

class RefusedRewrite : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedRewrite, StopsWithTheFileAndTheReasonAndKeepsTheOldFile) {
    const RefusalCase& c = GetParam();
    const test_support::TempFolder game;  // where the replay runs
    const test_support::TempFolder
        outside;  // the script, its standard error and what the child saw
    std::filesystem::permissions(
        game.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                         std::filesystem::perms::others_exec);
    std::filesystem::permissions(outside.path(), std::filesystem::perms::all);
    outside.write("script.txt", kShowScores);
    // The child may be a user who cannot reach the build, wherever the repository lies: it runs
    // a copy of the replay tool from the folder it can reach.
    const std::filesystem::path replayTool = outside.path() / "mecanografia-replay";
    std::filesystem::copy_file(REPLAY_BINARY, replayTool);
    const std::filesystem::path errorFile = outside.path() / "stderr.txt";

    // The child sets up the refusal, runs the replay, and copies what the game folder holds
    // afterwards to the outside folder, since a mount of its own ends with it.
    const int status = runInChild([&] {
        switch (c.refusal) {
            case Refusal::UnprivilegedUser:
                // Neither the folder nor the file may be written; as root, they are root's.
                writeBytes(game.path() / kFileName, kStored);
                if (::geteuid() == 0 ? !becomeUnprivileged()
                                     : ::chmod((game.path() / kFileName).c_str(), 0444) != 0 ||
                                           ::chmod(game.path().c_str(), 0555) != 0) {
                    return kNotPermittedHere;
                }
                break;
            case Refusal::ReadOnlyMount:
                writeBytes(game.path() / kFileName, kStored);
                if (!privateMounts() || !mountReadOnly(game.path())) {
                    return kNotPermittedHere;
                }
                break;
            case Refusal::FullFileSystem:
                if (!privateMounts() || !mountSmallFileSystem(game.path(), 16 * 1024)) {
                    return kNotPermittedHere;
                }
                writeBytes(game.path() / kFileName, kStored);
                fill(game.path());
                break;
        }
        const int replay =
            runReplayIn(replayTool, outside.path() / "script.txt", game.path(), errorFile);
        for (const auto& entry : std::filesystem::directory_iterator(game.path())) {
            const std::string name = entry.path().filename().string();
            if (name != "filler") {
                writeBytes(outside.path() / ("left-" + name), test_support::readFile(entry.path()));
            }
        }
        return replay;
    });
    // A user other than root made the folder read-only for itself; it must be removable again.
    std::filesystem::permissions(game.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    if (status == kNotPermittedHere) {
        GTEST_SKIP() << "this machine does not permit the user or the mount for " << c.name;
    }
    EXPECT_EQ(status, 1);
    const std::string expected = std::string(kFileName) + ": " + c.reason;
    EXPECT_EQ(test_support::readFile(errorFile), "mecanografia: " + expected + "\n");
    std::map<std::string, std::string> left;
    for (const auto& [name, bytes] : outside.files()) {
        if (name.starts_with("left-")) {
            left[name.substr(5)] = bytes;
        }
    }
    EXPECT_EQ(left, (std::map<std::string, std::string>{{kFileName, kStored}}));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedRewrite,
    testing::Values(RefusalCase{"UnprivilegedUser", Refusal::UnprivilegedUser, "Permission denied"},
                    RefusalCase{"ReadOnlyMount", Refusal::ReadOnlyMount, "Read-only file system"},
                    RefusalCase{"FullFileSystem", Refusal::FullFileSystem,
                                "No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same failures through the file store that fails on demand, on every machine, with the
// stop on the screen: the message under the table's empty screen, then the prompt.
TEST_P(RefusedRewrite, FaultInjectingStoreShowsTheStop) {
    const RefusalCase& c = GetParam();
    test_support::MemoryFileStore store;
    store.files[kFileName] = kStored;
    store.replaceFailure = c.reason;
    test_support::ScriptedPlatform machine(kShowScoresAndStop, store);
    EXPECT_EQ(test_support::runGame(machine), 1);
    EXPECT_EQ(store.files[kFileName], kStored);
    ASSERT_EQ(machine.shots().size(), 1U);
    const platform::headless::Shot& stop = machine.shots().front();
    const std::string message = std::string(kFileName) + ": " + c.reason;
    bool shown = false;
    for (std::size_t row = 0; row + 1 < stop.rows.size(); ++row) {
        shown = shown || (stop.rows[row].starts_with(message) &&
                          stop.rows[row + 1].starts_with(kStopPrompt));
    }
    EXPECT_TRUE(shown) << "no '" << message << "' above '" << kStopPrompt << "'";
}

}  // namespace
}  // namespace reliability_test
