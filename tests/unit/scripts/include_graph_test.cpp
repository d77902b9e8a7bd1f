// scripts/include-graph --check: the real tree keeps to the table of allowed arrows between its
// folders, and a wrong include planted in a small tree of its own is named until it is removed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kScript = SOURCE_DIR "/scripts/include-graph";

test_support::CommandResult checkTree(const fs::path& root, const fs::path& table) {
    return test_support::runCommand({kScript, "--check", table.string(), root.string()});
}

TEST(IncludeGraphTest, EveryArrowOfTheTreeIsInTheTable) {
    const test_support::CommandResult result =
        checkTree(SOURCE_DIR, SOURCE_DIR "/tests/architecture/allowed_arrows.txt");
    EXPECT_EQ(result.status, 0) << result.err << result.out;
}

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A game of three folders, a test beside it and its helpers, as a tree of the same layout.
class PlantedIncludeTest : public testing::Test {
  protected:
    void SetUp() override {
        writeFile(root() / "src/low/low.h", "#pragma once\n");
        writeFile(root() / "src/mid/mid.h", "#pragma once\n#include \"low/low.h\"\n");
        writeFile(root() / "src/top/top.cpp", "#include \"mid/mid.h\"\n#include \"top.h\"\n");
        writeFile(root() / "src/top/top.h", "#pragma once\n");
        writeFile(root() / "tests/support/helper.h", "#pragma once\n#include \"mid/mid.h\"\n");
        writeFile(root() / "tests/unit/top/top_test.cpp",
                  "#include \"top/top.h\"\n#include \"support/helper.h\"\n");
        writeFile(root() / "tests/e2e/game_test.cpp", "#include \"support/helper.h\"\n");
        writeFile(table(),
                  "# the small tree's arrows\n"
                  "src/top -> src/mid\n"
                  "src/mid -> src/low\n"
                  "tests/* -> src/*\n"
                  "tests/* -> tests/support\n");
    }

    fs::path root() const { return folder_.path() / "tree"; }
    fs::path table() const { return folder_.path() / "arrows.txt"; }

  private:
    test_support::TempFolder folder_;
};

struct PlantedInclude {
    const char* file;     // in the tree, created for the case
    const char* include;  // what it includes
    const char* named;    // what the check says of it
};

// An arrow upwards, one that skips a folder the table does not let it skip, one from a test
// folder into another, a helper that includes a test, and a loop.
const PlantedInclude kPlanted[] = {
    {"src/low/low.cpp", "mid/mid.h", "Not allowed: src/low -> src/mid, by\n  src/low/low.cpp"},
    {"src/top/more.cpp", "low/low.h", "Not allowed: src/top -> src/low, by\n  src/top/more.cpp"},
    {"tests/e2e/more_test.cpp", "unit/top/top_test.cpp",
     "Not allowed: tests/e2e -> tests/unit/top"},
    {"tests/support/more.h", "e2e/game_test.cpp", "Not allowed: tests/support -> tests/e2e"},
    {"tests/support/loop.h", "unit/top/top_test.cpp", "loop"},
};

TEST_F(PlantedIncludeTest, IsNamedUntilItIsRemoved) {
    const test_support::CommandResult clean = checkTree(root(), table());
    ASSERT_EQ(clean.status, 0) << clean.err;
    for (const PlantedInclude& planted : kPlanted) {
        SCOPED_TRACE(planted.file);
        const fs::path file = root() / planted.file;
        writeFile(file, std::string("#include \"") + planted.include + "\"\n");
        const test_support::CommandResult wrong = checkTree(root(), table());
        EXPECT_EQ(wrong.status, 1);
        EXPECT_NE(wrong.err.find(planted.named), std::string::npos) << wrong.err;

        fs::remove(file);
        const test_support::CommandResult mended = checkTree(root(), table());
        EXPECT_EQ(mended.status, 0) << mended.err;
    }
}

TEST_F(PlantedIncludeTest, ALineThatIsNoArrowFailsTheCheck) {
    std::ofstream(table(), std::ios::app) << "src/top src/low\n";
    const test_support::CommandResult result = checkTree(root(), table());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("not an arrow: src/top src/low"), std::string::npos) << result.err;
}

}  // namespace
