// A process rewriting "res.dat" through the file service, killed with SIGKILL at random
// moments of its rewrites: every time, the file is byte for byte the old contents or the new, never
// a mix, never short, never empty. The new file has no name until just before its rename, so a kill
// leaves at most one hidden ".res.dat.<number>.tmp" beside it, killed in that moment; the next
// rewrite removes it, and the folder holds nothing but "res.dat".

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <regex>
#include <thread>

#include "backends/posix/disk_files.h"
#include "platform/files.h"
#include "support/child_program.h"
#include "support/replay_support.h"

namespace reliability_test {
namespace {

constexpr char kFileName[] = "res.dat";
constexpr int kKills = 200;

struct Entry {
    double score;
    const char* name;
};
using Table = std::vector<Entry>;

const Table kOld = {{9000, "ANA"}, {7000, "BEA"}, {5000, "CARLOS"}, {3000, "DANI"}, {1000, "EVA"}};
const Table kNew = {
    {15230, "LUIS MIGUEL"}, {9000, "ANA"}, {7000, "BEA"}, {5000, "CARLOS"}, {3000, "DANI"}};

void write(platform::FileService& files, const Table& table) {
    files.openForOutput(kFileName);
    for (const Entry& entry : table) {
        files.writeNumberAndString(entry.score, entry.name);
    }
    files.close();
}

std::string bytesOf(const Table& table) {
    std::string bytes;
    for (const Entry& entry : table) {
        bytes += std::to_string(static_cast<int>(entry.score)) + ",\"" + entry.name + "\"\r\n";
    }
    return bytes;
}

TEST(KilledRewrite, LeavesTheOldFileOrTheNewByteForByte) {
    const test_support::TempFolder folder;
    platform::DiskFileStore store(folder.path());
    platform::FileService files(store);
    write(files, kOld);
    const std::string oldBytes = bytesOf(kOld);
    const std::string newBytes = bytesOf(kNew);
    ASSERT_EQ(folder.read(kFileName), oldBytes);

    // The kills fall within twice the time of one rewrite of each contents, as this build and
    // this machine take it, so that they meet both contents and every moment between.
    const auto measured = std::chrono::steady_clock::now();
    constexpr int kMeasuredPairs = 20;
    for (int pair = 0; pair < kMeasuredPairs; ++pair) {
        write(files, kNew);
        write(files, kOld);
    }
    const auto pairMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - measured)
                                      .count() /
                                  kMeasuredPairs;

    const std::regex temporary(R"(\.res\.dat\.[0-9]+\.tmp)");
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long> delayMicroseconds(0, 2 * pairMicroseconds + 1);
    int leftOld = 0;  // kills that left the old contents, and the new
    int leftNew = 0;
    std::size_t mostLeftovers = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        // Each child starts from the old contents, so that its first rewrite shows.
        write(files, kOld);
        {
            // The child rewrites the file over and over, the new contents and the old in turn.
            test_support::ChildProgram writer([&] {
                for (;;) {
                    write(files, kNew);
                    write(files, kOld);
                }
                return 0;
            });
            // From the child's first rewrite on, however long a new process takes to start.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (folder.read(kFileName) != newBytes) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the child never wrote";
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
            writer.kill();
            EXPECT_EQ(writer.wait(), -1);
        }
        const std::string bytes = folder.read(kFileName);
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes)
            << "kill " << kill << " left " << testing::PrintToString(bytes);
        (bytes == oldBytes ? leftOld : leftNew) += 1;
        std::size_t leftovers = 0;
        for (const auto& [name, contents] : folder.files()) {
            if (name != kFileName) {
                ASSERT_TRUE(std::regex_match(name, temporary))
                    << "kill " << kill << " left " << name;
                ++leftovers;
            }
        }
        mostLeftovers = std::max(mostLeftovers, leftovers);
    }
    std::printf("%d kills: %d left the old contents, %d the new, at most %zu temporary files\n",
                kKills, leftOld, leftNew, mostLeftovers);
    // The kills must have met the rewrites at different moments, or the test has shown nothing.
    EXPECT_GT(leftOld, 0);
    EXPECT_GT(leftNew, 0);
    EXPECT_LE(mostLeftovers, 1U);

    // The game reads the file and rewrites it as always, and nothing is left beside it.
    ASSERT_TRUE(files.openForInputIfExists(kFileName));
    const double first = files.readNumber();
    EXPECT_TRUE(first == kOld[0].score || first == kNew[0].score);
    files.close();
    write(files, kNew);
    EXPECT_EQ(folder.files(), (std::map<std::string, std::string>{{kFileName, newBytes}}));
}

}  // namespace
}  // namespace reliability_test
