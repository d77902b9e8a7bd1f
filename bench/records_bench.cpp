// The records' figures: a whole challenge typed through mecanografia-replay, from the title to
// the exit, and the reading and rewriting of "res.dat".

#include <benchmark/benchmark.h>

#include <filesystem>

#include "backends/headless/replay.h"
#include "backends/posix/disk_files.h"
#include "results/high_scores.h"
#include "support/challenge_script.h"
#include "support/child_program.h"
#include "support/game_run.h"
#include "support/memory_file_store.h"
#include "support/temp_folder.h"

namespace {

constexpr char kFileName[] = "res.dat";
constexpr char kStored[] =
    "8000,\"MADRID\"\r\n6000,\"LISBOA\"\r\n4000,\"PARIS\"\r\n2000,\"ROMA\"\r\n1000,\"ATENAS\"\r\n";

// mecanografia-replay is built beside this benchmark.
std::filesystem::path replayBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mecanografia-replay";
}

// Runs the binary on the script in the folder; returns its exit status, -1 when it failed.
int runReplayBinary(const std::filesystem::path& script, const std::filesystem::path& folder) {
    return test_support::ChildProgram({.arguments = {replayBinary().string(), script.string()},
                                       .environment = {},
                                       .folder = folder,
                                       .outputFile = {},
                                       .errorFile = {}})
        .wait();
}

// 32 phrases typed without a mistake, a key every 0.1 s of virtual time, no shots: the whole
// process from its start to its exit, in wall time.
void BM_WholeChallengeThroughReplayBinary(benchmark::State& state) {
    const test_support::TempFolder folder;
    const test_support::TempFolder scripts;
    scripts.write("challenge.txt", challenge_script::challengeScript({.shots = false}));
    for (auto _ : state) {
        folder.write(kFileName, kStored);
        if (runReplayBinary(scripts.path() / "challenge.txt", folder.path()) != 0) {
            state.SkipWithError("the challenge did not end with status 0");
            break;
        }
    }
}
BENCHMARK(BM_WholeChallengeThroughReplayBinary)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same challenge in this process, without starting a program.
void BM_WholeChallengeInProcess(benchmark::State& state) {
    const test_support::TempFolder folder;
    const platform::headless::Script script =
        platform::headless::parseScript(challenge_script::challengeScript({.shots = false}));
    for (auto _ : state) {
        folder.write(kFileName, kStored);
        if (test_support::replayGame(script, {.folder = folder.path(), .writeShotFiles = false})
                .exitStatus != 0) {
            state.SkipWithError("the challenge did not end with status 0");
            break;
        }
    }
}
BENCHMARK(BM_WholeChallengeInProcess)->Unit(benchmark::kMillisecond);

// Reading the five entries and rewriting the file on disk (new file, flush, rename), as the
// high-score table does when a score enters.
void BM_ReadAndRewriteFileOnDisk(benchmark::State& state) {
    const test_support::TempFolder folder;
    folder.write(kFileName, kStored);
    platform::DiskFileStore store(folder.path());
    platform::FileService files(store);
    for (auto _ : state) {
        if (!files.openForInputIfExists(kFileName)) {
            state.SkipWithError("the stored table is gone");
            return;
        }
        float scores[5];
        std::string names[5];
        for (int k = 0; k < 5; ++k) {
            scores[k] = static_cast<float>(files.readNumber());
            names[k] = files.readString();
        }
        files.close();
        files.openForOutput(kFileName);
        for (int k = 0; k < 5; ++k) {
            files.writeNumberAndString(scores[k], names[k]);
        }
        files.close();
    }
}
BENCHMARK(BM_ReadAndRewriteFileOnDisk)->Unit(benchmark::kMicrosecond);

// What the lock that keeps two games' updates apart adds to each rewrite when no other game
// holds it: opening the folder, taking the lock and letting it go.
void BM_UpdateLockWithoutContention(benchmark::State& state) {
    const test_support::TempFolder folder;
    folder.write(kFileName, kStored);
    platform::DiskFileStore store(folder.path());
    platform::FileService files(store);
    for (auto _ : state) {
        const platform::FileService::Update update(files, kFileName);
    }
}
BENCHMARK(BM_UpdateLockWithoutContention)->Unit(benchmark::kMicrosecond);

// The whole table with a score that enters every time, over the disk: the file read, the
// sort, the rewrite, the drawing and the wait for the key that ends it.
void BM_ShowHighScoresWithNewEntry(benchmark::State& state) {
    const test_support::TempFolder folder;
    folder.write(kFileName, kStored);
    platform::DiskFileStore store(folder.path());
    float score = 10000;
    for (auto _ : state) {
        // The key comes just after the 1000 polls that drain the keys typed ahead.
        test_support::ScriptedPlatform machine("gap 0.011\nkey a\n", store);
        results::showHighScores(score, "LUIS", machine.platform());
        ++score;
    }
}
BENCHMARK(BM_ShowHighScoresWithNewEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
