/*
 * Runs FileService over a DiskFileStore and checks both the bytes on disk and the items read back.
 * Each test has a temporary folder to itself, so a listing of it shows exactly what a rewrite left
 * behind. Output goes through openForOutput, writeNumberAndString and close in that order, and the
 * failures tested here come out at close, not at the open or the write. Reading the same name back
 * through the same service needs that close first. The later tests cover what a rewrite must
 * preserve: the mode, symbolic links, and files that other writers still hold.
 */
#include "platform/files.h"
#include "backends/posix/disk_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "support/read_file.h"

namespace platform {
namespace {

class FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/mecano-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // Removing entries needs write and search permission on the folder, so the owner's rights
        // are put back before remove_all.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }
    std::string contents(const std::string& name) { return test_support::readFile(folder_ / name); }
    void put(const std::string& name, const std::string& bytes) {
        // Binary mode keeps "\r\n" exactly as given. The unnamed stream is destroyed at the end of
        // the statement, so the bytes are on disk before the caller goes on.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    std::filesystem::path folder_;
};

// Numbers carry no padding, strings are quoted even when empty, and a comma inside the quotes is
// left alone. Each line ends in "\r\n" on this platform too.
TEST_F(FilesTest, WritesNumberAndQuotedStringLines) {
    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    files.writeNumberAndString(10532, "ANA");
    files.writeNumberAndString(0, "");
    files.writeNumberAndString(-5, "A, B");
    files.close();
    EXPECT_EQ(contents("res.dat"), "10532,\"ANA\"\r\n0,\"\"\r\n-5,\"A, B\"\r\n");
}

TEST_F(FilesTest, ReadsBackWhatItWrote) {
    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    files.writeNumberAndString(9000, "LUIS MIGUEL");
    files.close();
    ASSERT_TRUE(files.openForInputIfExists("res.dat"));
    EXPECT_EQ(files.readNumber(), 9000);
    EXPECT_EQ(files.readString(), "LUIS MIGUEL");
    EXPECT_TRUE(files.atEnd());
    // Reading past the last item throws; it does not give back a zero that could pass for a score.
    EXPECT_THROW(files.readNumber(), FatalError);
}

// A quote inside a string would end it early on reading, byte 26 would end the whole file, and a
// line break would spread the entry over two lines. The writer leaves all of them out, so
// A"B\r\nC\x1aD is stored as ABCD.
TEST_F(FilesTest, StringKeepsToItsLineAndReadsBackAsWritten) {
    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    // The literal is split after \x1a because a hex escape takes every hex digit that follows, and
    // D is one.
    files.writeNumberAndString(7,
                               "A\"B\r\nC\x1a"
                               "D");
    // A second entry shows that the reader is still in step after the cleaned string.
    files.writeNumberAndString(6, "E");
    files.close();
    EXPECT_EQ(contents("res.dat"), "7,\"ABCD\"\r\n6,\"E\"\r\n");
    ASSERT_TRUE(files.openForInputIfExists("res.dat"));
    EXPECT_EQ(files.readNumber(), 7);
    EXPECT_EQ(files.readString(), "ABCD");
    EXPECT_EQ(files.readNumber(), 6);
    EXPECT_EQ(files.readString(), "E");
}

TEST_F(FilesTest, MissingFile) {
    DiskFileStore store(folder_);
    FileService files(store);
    EXPECT_FALSE(files.openForInputIfExists("res.dat"));
    // With nothing opened the service counts as being at the end, so a loop that reads until
    // atEnd() does no work.
    EXPECT_TRUE(files.atEnd());
}

// A missing file is an ordinary answer, false, but a folder under that name is an error. For
// output it shows only at close(), since opening and writing must pass here without throwing.
TEST_F(FilesTest, FolderOfThatNameIsAnErrorAndStaysUntouched) {
    std::filesystem::create_directory(folder_ / "res.dat");
    DiskFileStore store(folder_);
    FileService files(store);
    EXPECT_THROW(files.openForInputIfExists("res.dat"), FatalError);
    files.openForOutput("res.dat");
    files.writeNumberAndString(1, "A");
    EXPECT_THROW(files.close(), FatalError);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "res.dat"));
}

TEST_F(FilesTest, RewriteReplacesTheWholeFileAndLeavesNoTemporary) {
    // The old content is far longer than the 7 new bytes, so a rewrite that did not drop the old
    // tail would be seen.
    put("res.dat", std::string(500, 'x'));
    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    files.writeNumberAndString(3, "C");
    files.close();
    EXPECT_EQ(contents("res.dat"), "3,\"C\"\r\n");
    // One entry in the folder means that only res.dat is there; a leftover temporary would make it
    // two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);
}

// Only the first entries are read: an entry that begins past the read limit is not there.
TEST_F(FilesTest, WhatLiesPastTheReadLimitIsNotThere) {
    const std::string four = "4,\"A\"\r\n3,\"B\"\r\n2,\"C\"\r\n1,\"D\"\r\n";
    // The padding alone is as long as the limit, so whatever follows it lies past the limit
    // however short the entries before it are.
    const std::string padding(FileStore::kReadLimitBytes, ' ');
    DiskFileStore store(folder_);
    FileService files(store);

    // Five entries of 7 bytes take the first 35 bytes, well inside the limit, and only the sixth
    // is cut off.
    put("res.dat", four + "0,\"E\"\r\n" + padding + "9,\"F\"\r\n");
    EXPECT_EQ(store.read("res.dat").bytes.size(), FileStore::kReadLimitBytes);
    ASSERT_TRUE(files.openForInputIfExists("res.dat"));
    for (int entry = 1; entry <= 5; ++entry) {
        files.readNumber();
        files.readString();
    }
    files.close();

    // Now the fifth entry starts at 28 bytes plus the limit. Four entries still read, and the
    // fifth read finds only blanks and throws.
    put("res.dat", four + padding + "0,\"E\"\r\n");
    ASSERT_TRUE(files.openForInputIfExists("res.dat"));
    for (int entry = 1; entry <= 4; ++entry) {
        files.readNumber();
        files.readString();
    }
    EXPECT_THROW(files.readNumber(), FatalError);
}

TEST_F(FilesTest, RewriteKeepsTheMode) {
    put("res.dat", "1,\"A\"\r\n");
    // 0604 has no group read, unlike the 0644 that a new file gets under the common umask of 022,
    // so the mode must have come from the old file.
    std::filesystem::permissions(folder_ / "res.dat", std::filesystem::perms(0604));
    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    files.writeNumberAndString(2, "B");
    files.close();
    EXPECT_EQ(contents("res.dat"), "2,\"B\"\r\n");
    EXPECT_EQ(std::filesystem::status(folder_ / "res.dat").permissions(),
              std::filesystem::perms(0604));
}

// A symbolic link is followed to the file it names, which is rewritten in its own folder; the
// link stays the same link, and nothing is left beside either of them.
struct LinkCase {
    const char* name;
    const char* linkTarget;  // "@" stands for the test's folder
    const char* file;        // the file it names in the end, in the test's folder
    // False leaves the link dangling, and the rewrite has to create the file it names.
    bool fileExists;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in failure
// messages.
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

// FilesTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FilesLinkTest : public FilesTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(FilesLinkTest, RewritesTheFileTheLinkNames) {
    const LinkCase& c = GetParam();
    std::filesystem::create_directory(folder_ / "scores");
    std::filesystem::create_directory_symlink("scores", folder_ / "to-scores");
    // A relative target is resolved from the folder that holds the link, so this one names
    // scores/real.dat and not a file beside res.dat.
    std::filesystem::create_symlink("real.dat", folder_ / "scores/chained.dat.link");
    if (c.fileExists) {
        put(c.file, "1,\"A\"\r\n");
    }
    std::string target = c.linkTarget;
    // The folder's name is known only once SetUp has run, so the table writes "@/scores/real.dat"
    // and the path is completed here.
    if (target.starts_with("@")) {
        target = folder_.string() + target.substr(1);
    }
    std::filesystem::create_symlink(target, folder_ / "res.dat");
    // Used before and after the rewrite. The iterator does not descend into linked folders, so
    // to-scores is one entry and its files are not listed twice. Sorting is needed because
    // directory order is unspecified.
    const auto filesBefore = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
            names.push_back(entry.path().lexically_relative(folder_).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    std::vector<std::string> expectedNames = filesBefore();
    // The file that was missing is the one new name allowed; a temporary left in either folder
    // would break the comparison.
    if (!c.fileExists) {
        expectedNames.push_back(c.file);
        std::sort(expectedNames.begin(), expectedNames.end());
    }

    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    files.writeNumberAndString(2, "B");
    files.close();
    EXPECT_EQ(contents(c.file), "2,\"B\"\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "res.dat"));
    EXPECT_EQ(std::filesystem::read_symlink(folder_ / "res.dat"), target);
    EXPECT_EQ(filesBefore(), expectedNames);
}

INSTANTIATE_TEST_SUITE_P(
    Links, FilesLinkTest,
    testing::Values(LinkCase{"IntoAFolder", "scores/real.dat", "scores/real.dat", true},
                    LinkCase{"Absolute", "@/scores/real.dat", "scores/real.dat", true},
                    LinkCase{"ThroughALinkedFolder", "to-scores/real.dat", "scores/real.dat", true},
                    LinkCase{"ToALink", "scores/chained.dat.link", "scores/real.dat", true},
                    LinkCase{"ToAFileNotThereYet", "scores/real.dat", "scores/real.dat", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesTest, LinkToSomethingOtherThanAFileStopsAndChangesNothing) {
    std::filesystem::create_symlink("/dev/null", folder_ / "res.dat");
    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    files.writeNumberAndString(1, "A");
    EXPECT_THROW(files.close(), FatalError);
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "res.dat"));
    // A rename over the link's target would have put a plain file in place of the device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// In a folder where anyone may make a file but only its owner may remove it, a link that
// another user planted there is not followed: the file it names keeps its bytes.
TEST_F(FilesTest, LinkOfAnotherUserInASharedStickyFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a link to another user";
    }
    constexpr uid_t kOtherUser = 65534;
    std::filesystem::create_directory(folder_ / "shared");
    // 01777 is write access for everyone plus the sticky bit, which together make the folder the
    // shared kind tested here.
    std::filesystem::permissions(folder_ / "shared", std::filesystem::perms(01777));
    put("victim.dat", "1,\"A\"\r\n");
    std::filesystem::create_symlink(folder_ / "victim.dat", folder_ / "shared/res.dat");
    // lchown changes the owner of the link itself, where chown would follow it and change
    // victim.dat.
    ASSERT_EQ(::lchown((folder_ / "shared/res.dat").c_str(), kOtherUser, kOtherUser), 0);

    DiskFileStore store(folder_ / "shared");
    FileService files(store);
    files.openForOutput("res.dat");
    files.writeNumberAndString(2, "B");
    EXPECT_THROW(files.close(), FatalError);
    EXPECT_EQ(contents("victim.dat"), "1,\"A\"\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "shared/res.dat"));

    // The same link, once it is this user's own, is followed.
    ASSERT_EQ(::lchown((folder_ / "shared/res.dat").c_str(), 0, 0), 0);
    // The same service is opened again, so a close that threw must not keep it from later
    // rewrites.
    files.openForOutput("res.dat");
    files.writeNumberAndString(2, "B");
    files.close();
    EXPECT_EQ(contents("victim.dat"), "2,\"B\"\r\n");
}

// Temporary files that rewrites killed before their rename left go at the next rewrite; one that
// a game still holds, in the middle of its rewrite, stays, and so do other files.
TEST_F(FilesTest, NextRewriteRemovesTheTemporariesOfKilledRewrites) {
    // The temporaries 1234567 and 89 have no holder and must go, and 42 is locked below. The names
    // with x in place of the number and without the leading part do not fit the pattern and must
    // stay.
    put("res.dat", "1,\"A\"\r\n");
    put(".res.dat.1234567.tmp", "2,\"B\"\r\n");
    put(".res.dat.89.tmp", "3,\"C\"\r\n");
    put(".res.dat.42.tmp", "4,\"D\"\r\n");
    put(".res.dat.x.tmp", "");
    put("notes.tmp", "");
    // flock locks belong to the open file description, so a lock taken through this descriptor
    // conflicts with one tried through another, even in the same process. That lets the test play
    // the part of a second game.
    const int held = ::open((folder_ / ".res.dat.42.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    files.writeNumberAndString(5, "E");
    files.close();
    ::close(held);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".res.dat.42.tmp", ".res.dat.x.tmp", "notes.tmp",
                                               "res.dat"}));
    EXPECT_EQ(contents("res.dat"), "5,\"E\"\r\n");
}

}  // namespace
}  // namespace platform
