// The records' figures: a whole challenge typed through mecanografia-replay, from the title to
// the exit, and the reading and rewriting of "res.dat".

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../tests/e2e/challenge_script.h"
#include "../tests/results/records_machine.h"
#include "platform/headless/replay.h"
#include "platform/posix/disk_files.h"
#include "results/high_scores.h"
#include "support/game_run.h"

namespace {

constexpr char kFileName[] = "res.dat";
constexpr char kStored[] =
    "8000,\"MADRID\"\r\n6000,\"LISBOA\"\r\n4000,\"PARIS\"\r\n2000,\"ROMA\"\r\n1000,\"ATENAS\"\r\n";

// A folder of its own under the temporary folder, removed at the end.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mecanografia-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }

  private:
    std::filesystem::path path_;
};

// mecanografia-replay is built beside this benchmark.
std::filesystem::path replayBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mecanografia-replay";
}

// Runs the binary on the script in the folder; returns its exit status, -1 when it failed.
int runReplayBinary(const std::filesystem::path& script, const std::filesystem::path& folder) {
    const std::string binary = replayBinary().string();
    const std::string scriptName = script.string();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(126);
        }
        ::execl(binary.c_str(), binary.c_str(), scriptName.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// 32 phrases typed without a mistake, a key every 0.1 s of virtual time, no shots: the whole
// process from its start to its exit, in wall time.
void BM_WholeChallengeThroughReplayBinary(benchmark::State& state) {
    const ScratchFolder folder;
    const ScratchFolder scripts;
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
    const ScratchFolder folder;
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
    const ScratchFolder folder;
    folder.write(kFileName, kStored);
    platform::DiskFileStore store(folder.path());
    platform::FileService files(store);
    for (auto _ : state) {
        files.openForInput(kFileName);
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
    const ScratchFolder folder;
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
    const ScratchFolder folder;
    folder.write(kFileName, kStored);
    platform::DiskFileStore store(folder.path());
    float score = 10000;
    for (auto _ : state) {
        // The key comes just after the 1000 polls that drain the keys typed ahead.
        records_test::ScriptedPlatform machine("gap 0.011\nkey a\n", store);
        results::showHighScores(score, "LUIS", machine.platform());
        ++score;
    }
}
BENCHMARK(BM_ShowHighScoresWithNewEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
