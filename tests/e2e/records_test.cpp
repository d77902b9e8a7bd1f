// "PUNTUACIONES" from the main menu, with the file in every state it can be found in: the
// table is shown and the file never written, and only a file that cannot be read stops the
// program.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "support/memory_file_store.h"
#include "support/replay_support.h"
#include "support/shot_text.h"

namespace {

constexpr char kFileName[] = "res.dat";

// The title, "PUNTUACIONES" (four lines down), the table, the menu again, then "SALIR".
constexpr char kShowScoresAndLeave[] =
    "key space\nwait 0.5\nkey down\nkey down\nkey down\nkey down\nkey enter\n"
    "wait 0.1\nshot table.png\nkey space\nwait 0.5\nshot menu.png\n"
    "key down\nkey down\nkey down\nkey down\nkey down\nkey enter\n";

using test_support::textAt;

enum class Found { File, Nothing, Folder };

struct ScoresCase {
    const char* what;
    Found found;
    std::string bytes;  // the file's, when there is one
    int exitStatus;
    // The first entry as the table shows it (score picture and name), when it is shown.
    const char* firstScore;
    const char* firstName;
};

void PrintTo(const ScoresCase& c, std::ostream* out) {
    *out << c.what;
}

class RecordsTest : public test_support::ReplayTest,
                    public testing::WithParamInterface<ScoresCase> {
  protected:
    void prepare(const ScoresCase& c) {
        if (c.found == Found::File) {
            folder.write(kFileName, c.bytes);
        } else if (c.found == Found::Folder) {
            std::filesystem::create_directory(folder.path() / kFileName);
        }
    }
    void expectFileAsItWas(const ScoresCase& c) {
        switch (c.found) {
            case Found::File:
                EXPECT_EQ(folder.read(kFileName), c.bytes);
                break;
            case Found::Nothing:
                EXPECT_FALSE(std::filesystem::exists(folder.path() / kFileName));
                break;
            case Found::Folder:
                EXPECT_TRUE(std::filesystem::is_directory(folder.path() / kFileName));
                break;
        }
    }
};

TEST_P(RecordsTest, ShowsTheTableWithoutWritingIt) {
    const ScoresCase& c = GetParam();
    prepare(c);
    const platform::headless::ReplayResult run = runScript(kShowScoresAndLeave, false);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    expectFileAsItWas(c);
    if (c.found == Found::Folder) {
        return;
    }
    ASSERT_EQ(run.shots.size(), 2u);
    const platform::headless::Shot& table = run.shots[0];
    EXPECT_EQ(textAt(table, 1, 11, 19), "MAESTROS DEL TECLEO");
    EXPECT_EQ(textAt(table, 8, 15, 5), c.firstScore);
    EXPECT_EQ(textAt(table, 8, 23, 11), c.firstName);
    // The key leads back to a freshly drawn main menu.
    EXPECT_NE(run.shots[1].rows.at(7).find("FRASE SIMPLE"), std::string::npos);
}

TEST_P(RecordsTest, ReplayBinaryEndsWithTheStatusOfTheRun) {
    const ScoresCase& c = GetParam();
    prepare(c);
    const test_support::BinaryRun run = runBinary(kShowScoresAndLeave);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.standardError;
    expectFileAsItWas(c);
    if (c.found == Found::Folder) {
        EXPECT_NE(run.standardError.find(kFileName), std::string::npos) << run.standardError;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileStates, RecordsTest,
    testing::Values(ScoresCase{"shipped_file", Found::File, test_support::shippedFile(kFileName), 0,
                               " 8000", "MADRID     "},
                    ScoresCase{"no_file", Found::Nothing, "", 0, "    0", "           "},
                    ScoresCase{"two_entries_and_garbage", Found::File,
                               "x1,\"DIEGO\"\r\n7000,\"EVA\"\r\n\x1A\x1A garbage", 0, "    0",
                               "DIEGO      "},
                    ScoresCase{"folder_of_that_name", Found::Folder, "", 1, "", ""}),
    [](const testing::TestParamInfo<ScoresCase>& info) { return std::string(info.param.what); });

}  // namespace
