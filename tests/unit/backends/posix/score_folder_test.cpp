// Where the game keeps "res.dat": which folder the setting, the current folder and the XDG
// variables choose, and how the player's data folder is made and given its first table.

#include "backends/posix/score_folder.h"
#include "backends/posix/disk_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/fatal.h"
#include "platform/files.h"
#include "support/read_file.h"
#include "support/replay_support.h"

namespace {

using platform::ScoreFolder;

constexpr char kTable[] =
    "800,\"MADRID\"\r\n600,\"LISBOA\"\r\n400,\"PARIS\"\r\n200,\"ROMA\"\r\n"
    "100,\"ATENAS\"\r\n";

// Unset or empty, the setting leaves the choice to the current folder: one that holds
// "res.dat" in any form is played in; "data" forces the player's folder; nothing else is taken.
TEST(ScoreFolderSetting, CurrentFolderWithATableUnlessDataIsAsked) {
    const test_support::TempFolder empty;
    const test_support::TempFolder withTable;
    withTable.write("res.dat", kTable);
    const test_support::TempFolder withLink;
    std::filesystem::create_symlink("/nowhere/res.dat", withLink.path() / "res.dat");
    const test_support::TempFolder withOtherFiles;
    withOtherFiles.write("RES.DAT", kTable);
    withOtherFiles.write("res.dat.bak", kTable);
    for (const char* setting : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_EQ(platform::scoreFolderFromSetting(setting, withTable.path()),
                  ScoreFolder::Current);
        EXPECT_EQ(platform::scoreFolderFromSetting(setting, withLink.path()), ScoreFolder::Current);
        EXPECT_EQ(platform::scoreFolderFromSetting(setting, empty.path()), ScoreFolder::PlayerData);
        EXPECT_EQ(platform::scoreFolderFromSetting(setting, withOtherFiles.path()),
                  ScoreFolder::PlayerData);
        EXPECT_EQ(platform::scoreFolderFromSetting(setting, empty.path() / "gone"),
                  ScoreFolder::PlayerData);
    }
    EXPECT_EQ(platform::scoreFolderFromSetting("data", withTable.path()), ScoreFolder::PlayerData);
    EXPECT_EQ(platform::scoreFolderFromSetting("data", empty.path()), ScoreFolder::PlayerData);
    for (const char* value : {"DATA", "data ", "1", "/home/ana/scores"}) {
        EXPECT_EQ(platform::scoreFolderFromSetting(value, withTable.path()), std::nullopt) << value;
    }
}

struct DataHomeCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* folder;  // nullptr: no folder can be named
};

void PrintTo(const DataHomeCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerDataFolder : public testing::TestWithParam<DataHomeCase> {};

TEST_P(PlayerDataFolder, FollowsTheXdgBaseDirectories) {
    const DataHomeCase& c = GetParam();
    if (c.folder == nullptr) {
        EXPECT_THROW(platform::playerDataFolder(c.xdgDataHome, c.home), platform::FatalError);
    } else {
        EXPECT_EQ(platform::playerDataFolder(c.xdgDataHome, c.home), c.folder);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataFolder,
    testing::Values(DataHomeCase{"absolute", "/data/ana", "/home/ana", "/data/ana/mecanografia"},
                    DataHomeCase{"unset", nullptr, "/home/ana",
                                 "/home/ana/.local/share/mecanografia"},
                    DataHomeCase{"empty", "", "/home/ana", "/home/ana/.local/share/mecanografia"},
                    DataHomeCase{"relative_is_ignored", "data/ana", "/home/ana",
                                 "/home/ana/.local/share/mecanografia"},
                    DataHomeCase{"no_home", nullptr, nullptr, nullptr},
                    DataHomeCase{"relative_home", "data", "ana", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class PrepareScoreFolder : public testing::Test {
  protected:
    void SetUp() override { installed_.write("res.dat", kTable); }

    std::filesystem::path installedTable() const { return installed_.path() / "res.dat"; }

    // The message of the fatal stop that preparing the folder ends with, or "" without one.
    std::string stopOf(const std::filesystem::path& folder) const {
        try {
            platform::prepareScoreFolder(folder, installedTable());
        } catch (const platform::FatalError& error) {
            return error.what();
        }
        return "";
    }

    test_support::TempFolder installed_;
    test_support::TempFolder data_;
};

TEST_F(PrepareScoreFolder, MakesTheFolderAndCopiesTheInstalledTableTheFirstTime) {
    const std::filesystem::path folder = data_.path() / "share" / "mecanografia";
    EXPECT_EQ(stopOf(folder), "");
    EXPECT_EQ(test_support::readFile(folder / "res.dat"), kTable);
    EXPECT_EQ(installed_.files(), (std::map<std::string, std::string>{{"res.dat", kTable}}));
}

TEST_F(PrepareScoreFolder, KeepsTheScoresAlreadyThere) {
    const std::string scores = "9,\"ANA\"\r\n8,\"\"\r\n7,\"\"\r\n6,\"\"\r\n5,\"\"\r\n";
    data_.write("res.dat", scores);
    EXPECT_EQ(stopOf(data_.path()), "");
    EXPECT_EQ(data_.files(), (std::map<std::string, std::string>{{"res.dat", scores}}));
}

TEST_F(PrepareScoreFolder, StopsNamingAFolderThatCannotBeMade) {
    data_.write("share", "a file where the folder should be");
    const std::filesystem::path folder = data_.path() / "share" / "mecanografia";
    EXPECT_EQ(stopOf(folder), folder.string() + ": Not a directory");
}

// The table is missing (a build run where it was never installed): the stop names it, and no
// folder is left behind.
TEST_F(PrepareScoreFolder, StopsNamingAMissingInstalledTable) {
    std::filesystem::remove(installedTable());
    EXPECT_EQ(stopOf(data_.path()), installedTable().string() + ": File not found");
    EXPECT_TRUE(data_.files().empty());
    const std::filesystem::path folder = data_.path() / "share" / "mecanografia";
    EXPECT_EQ(stopOf(folder), installedTable().string() + ": File not found");
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "share"));
}

TEST_F(PrepareScoreFolder, NeverTakesTheInstalledTableForThePlayersScores) {
    EXPECT_EQ(stopOf(installed_.path()),
              installedTable().string() +
                  ": the table installed with the game, which is never written; choose another "
                  "XDG_DATA_HOME");
    EXPECT_EQ(installed_.files(), (std::map<std::string, std::string>{{"res.dat", kTable}}));
}

// A rewrite refused in the data folder stops as one in the current folder does, but names the
// file by its whole path, since the player never chose that folder.
TEST(ScoreFileOutsideTheCurrentFolder, RefusedRewriteNamesItsPath) {
    const test_support::TempFolder folder;
    folder.write("blocked", "a file where the data folder should be");
    platform::DiskFileStore store(folder.path() / "blocked");
    try {
        store.replace("res.dat", kTable);
        ADD_FAILURE() << "the rewrite did not fail";
    } catch (const platform::FatalError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (folder.path() / "blocked" / "res.dat").string() + ": Not a directory");
    }
}

}  // namespace
