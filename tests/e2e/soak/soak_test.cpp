// Random play: game after game on the headless machine, each from a random time of day (often
// just before midnight) and, often, random contents of "res.dat", the random player choosing
// every mode, answering every menu and prompt and typing right, wrong and unknown keys at
// random moments. After every game: it ended by itself (exit status 0, or 1 only from a
// failure of the file that this run injected, with the file's name and the reason shown), it
// never stayed on a screen, the type-ahead buffer held at most 15 keys, no figure on screen
// was negative, "res.dat" is what the offered entries make of it in five valid lines in
// descending order, and the heap does not grow from game to game.
//
// MECANO_SOAK_SECONDS sets how long it plays (2 s by default), MECANO_SOAK_SEED the seed
// (printed, so that a failing run can be repeated).

#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "backends/headless/headless_platform.h"
#include "high_score_file.h"
#include "random_player.h"
#include "support/clock_line.h"
#include "support/game_run.h"
#include "support/memory_file_store.h"

#if defined(__SANITIZE_ADDRESS__)
#define MECANO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MECANO_ADDRESS_SANITIZER 1
#endif
#endif

namespace soak_test {
namespace {

constexpr char kFileName[] = "res.dat";
constexpr double kDefaultSeconds = 2;
constexpr std::uint64_t kDefaultSeed = 20240601;
// No game lasts this long: the replay gives up on a game still running 120 s after it.
constexpr int kLongestGameSeconds = 4 * 3600;
// Games played before the heap is first measured, so that what is allocated once is in.
constexpr int kWarmUpGames = 5;
constexpr std::size_t kHeapGrowthAllowed = 1 << 20;

std::optional<double> secondsFromEnvironment() {
    const char* text = std::getenv("MECANO_SOAK_SECONDS");
    return text != nullptr ? std::optional<double>(std::atof(text)) : std::nullopt;
}

// A game plays up to four of the menu's choices, any of them "EL RETO". Only the short run
// of a build with AddressSanitizer, which polls some forty times slower, keeps to games of
// at most two choices without the challenge's 32 phrases or the walks past the time limit.
Plan planFor(bool shortRun) {
#ifdef MECANO_ADDRESS_SANITIZER
    if (shortRun) {
        return {.visits = 2, .challenge = false, .walkAways = false};
    }
#endif
    (void)shortRun;
    return {.visits = 4, .challenge = true, .walkAways = true};
}

std::uint64_t seedFromEnvironment() {
    const char* text = std::getenv("MECANO_SOAK_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : kDefaultSeed;
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t residentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * 4096;
}

// The clock's start: any time of day, often a little before midnight.
std::string startOfDay(std::mt19937_64& random) {
    const bool nearMidnight = std::uniform_int_distribution<int>(0, 4)(random) == 0;
    return reliability_test::clockLine(
        nearMidnight ? std::uniform_int_distribution<long>(8628000, 8639999)(random)
                     : std::uniform_int_distribution<long>(0, 8639999)(random));
}

// A failure of the file that the store is made to have for one game.
struct Injected {
    bool reading = false;
    std::string reason;
};

struct GameResult {
    int exitStatus = 0;
    std::optional<std::string> hang;
    double virtualSeconds = 0;
    PlayerReport report;
};

GameResult playOneGame(std::uint64_t seed, Plan plan, test_support::MemoryFileStore& store) {
    std::mt19937_64 random(seed);
    const std::string script =
        startOfDay(random) + "wait " + std::to_string(kLongestGameSeconds) + "\n";
    platform::headless::HeadlessPlatform machine(platform::headless::parseScript(script), store);
    plan.visits = std::uniform_int_distribution<int>(1, plan.visits)(random);
    RandomPlayer player(random(), machine.screen(), plan);
    machine.machine().observePolls(
        [&](platform::KeyBuffer& keys) { player.poll(keys, machine.machine().nowMicroseconds()); });
    GameResult result;
    try {
        result.exitStatus = test_support::runGame(machine);
    } catch (const GameHangs& hang) {
        result.hang = hang.where;
    }
    result.report = player.report();
    result.virtualSeconds = static_cast<double>(machine.machine().nowMicroseconds()) / 1e6;
    const std::string& log = machine.machine().log();
    if (result.exitStatus == 0 && !result.hang && !log.ends_with(" shell cls\n")) {
        result.report.faults.push_back("ended with status 0 without the end's shell commands");
    }
    return result;
}

// Everything that went wrong in one game.
std::vector<std::string> faultsOf(const GameResult& game, const std::optional<Injected>& injected,
                                  const std::optional<std::string>& before,
                                  test_support::MemoryFileStore& store) {
    std::vector<std::string> faults = game.report.faults;
    if (game.hang) {
        faults.push_back("the game hangs: " + *game.hang);
    }
    if (game.exitStatus == platform::headless::kReplayTimeoutStatus) {
        faults.push_back("the game did not end in " + std::to_string(kLongestGameSeconds) + " s");
    } else if (game.exitStatus == platform::kFatalErrorStatus) {
        const std::string expected = injected ? std::string(kFileName) + ": " + injected->reason
                                              : std::string("no failure was injected");
        if (game.report.fatalMessage != expected) {
            faults.push_back("stopped with '" + game.report.fatalMessage.value_or("") + "' where " +
                             expected);
        }
    } else if (game.exitStatus != 0) {
        faults.push_back("exit status " + std::to_string(game.exitStatus));
    }
    const auto file = store.files.find(kFileName);
    const std::optional<std::string> after =
        file == store.files.end() ? std::nullopt : std::optional<std::string>(file->second);
    // A failed rewrite leaves the file as it was, so only the offers that were shown count.
    if (auto wrong =
            checkHighScoreFileAfter(before, game.report.offers, after, store.replacements)) {
        faults.push_back("res.dat: " + *wrong);
    }
    return faults;
}

TEST(Soak, RandomPlayInEveryModeKeepsTheRules) {
    const std::optional<double> asked = secondsFromEnvironment();
    const double seconds = asked.value_or(kDefaultSeconds);
    const Plan plan = planFor(!asked);
    const std::uint64_t seed = seedFromEnvironment();
    std::printf("soak: seed %llu (MECANO_SOAK_SEED), %.0f s (MECANO_SOAK_SECONDS)\n",
                static_cast<unsigned long long>(seed), seconds);
    std::mt19937_64 random(seed);
    test_support::MemoryFileStore store;
    std::map<Scene, int> scenes;
    std::int64_t keys = 0;
    std::int64_t dropped = 0;
    int fatalStops = 0;
    double virtualSeconds = 0;
    std::size_t heapAfterWarmUp = 0;
    std::size_t residentAfterWarmUp = 0;

    const auto start = std::chrono::steady_clock::now();
    int games = 0;
    while (games == 0 ||
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               seconds) {
        const std::uint64_t gameSeed = random();
        // Half the games start from new contents of the file, the rest from what the game
        // before left.
        if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
            store.files.erase(kFileName);
            if (auto contents = randomHighScoreFile(random)) {
                store.files[kFileName] = *contents;
            }
        }
        std::optional<Injected> injected;
        switch (std::uniform_int_distribution<int>(0, 19)(random)) {
            case 0:
                injected = Injected{true, "Input/output error"};
                break;
            case 1:
                injected = Injected{false, "No space left on device"};
                break;
            default:
                break;
        }
        store.readFailure.reset();
        store.replaceFailure.reset();
        if (injected) {
            (injected->reading ? store.readFailure : store.replaceFailure) = injected->reason;
        }
        store.replacements = 0;
        const auto found = store.files.find(kFileName);
        const std::optional<std::string> before =
            found == store.files.end() ? std::nullopt : std::optional<std::string>(found->second);

        const GameResult game = playOneGame(gameSeed, plan, store);
        ++games;
        for (const auto& [scene, count] : game.report.scenes) {
            scenes[scene] += count;
        }
        keys += game.report.keysTyped;
        virtualSeconds += game.virtualSeconds;
        dropped += game.report.keysDropped;
        fatalStops += game.exitStatus == platform::kFatalErrorStatus ? 1 : 0;

        const std::vector<std::string> faults = faultsOf(game, injected, before, store);
        if (!faults.empty()) {
            std::string all;
            for (const std::string& fault : faults) {
                all += "\n  " + fault;
            }
            ADD_FAILURE() << "game " << games << " of seed " << seed << " (game seed " << gameSeed
                          << "), res.dat at its start: "
                          << (before ? testing::PrintToString(*before) : "none") << all;
            break;
        }
        if (games == kWarmUpGames) {
            heapAfterWarmUp = heapInUse();
            residentAfterWarmUp = residentBytes();
        }
    }

    std::printf(
        "soak: %d games, %.0f s of play, %lld keys (%lld dropped by the full buffer), %d fatal "
        "stops\n",
        games, virtualSeconds, static_cast<long long>(keys), static_cast<long long>(dropped),
        fatalStops);
    std::string met = "soak: screens met:";
    for (const auto& [scene, count] : scenes) {
        met += std::string(" ") + sceneName(scene) + " " + std::to_string(count) + ",";
    }
    std::printf("%s\n", met.c_str());
    if (games > kWarmUpGames) {
        std::printf("soak: heap in use %zu -> %zu bytes, resident %zu -> %zu bytes\n",
                    heapAfterWarmUp, heapInUse(), residentAfterWarmUp, residentBytes());
#ifndef MECANO_ADDRESS_SANITIZER
        // Under AddressSanitizer the heap is its own, and its leak check covers the same.
        EXPECT_LE(heapInUse(), heapAfterWarmUp + kHeapGrowthAllowed)
            << "the heap grows from game to game";
#endif
    }
}

}  // namespace
}  // namespace soak_test
