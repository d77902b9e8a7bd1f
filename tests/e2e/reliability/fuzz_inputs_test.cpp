// Every committed fuzz input, the seed corpora and the inputs of the faults that fuzzing found,
// run again through the fuzz targets' checks, so that a fault once fixed stays fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "replay_script_check.h"
#include "res_dat_check.h"
#include "support/read_file.h"

namespace reliability_test {
namespace {

struct FuzzTarget {
    const char* name;  // the folder of its inputs under fuzz/corpus and fuzz/regressions
    std::optional<std::string> (*check)(std::string_view bytes);
};

void PrintTo(const FuzzTarget& target, std::ostream* out) {
    *out << target.name;
}

std::vector<std::filesystem::path> inputsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

class FuzzInputs : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzInputs, EveryCommittedInputKeepsTheRules) {
    const FuzzTarget& target = GetParam();
    const std::filesystem::path fuzz = std::filesystem::path(SOURCE_DIR) / "fuzz";
    std::size_t inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        for (const std::filesystem::path& file : inputsIn(fuzz / kind / target.name)) {
            ++inputs;
            const std::optional<std::string> broken = target.check(test_support::readFile(file));
            EXPECT_FALSE(broken.has_value()) << file << ": " << broken.value_or("");
        }
    }
    EXPECT_GT(inputs, 0U) << "no inputs found under " << fuzz;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs,
                         testing::Values(FuzzTarget{"res-dat", fuzz_checks::checkHighScoreFile},
                                         FuzzTarget{"replay-script",
                                                    fuzz_checks::checkReplayScript}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace reliability_test
