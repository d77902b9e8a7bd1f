/*
 * Checks the files the game writes and reads, through a file service on a disk store rooted in a
 * fresh temporary folder. Tests go through the service to write or read, and look at the raw bytes
 * on disk with the fixture's own helpers. Output is complete on disk once close() returns, so each
 * test closes before it reads back or compares.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/fatal.h"

namespace platform {
namespace {

class FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        // A writable array, since mkdtemp replaces the X's in place with the name it made.
        char pattern[] = "/tmp/mecano-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // Emptying a folder needs the owner's write and search permissions on it, so they are set
        // before the removal.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }
    std::string contents(const std::string& name) {
        // Binary, so the carriage returns reach the comparison.
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void put(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file when put() returns.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    std::filesystem::path folder_;
};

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
    files.openForInput("res.dat");
    EXPECT_EQ(files.readNumber(), 9000);
    EXPECT_EQ(files.readString(), "LUIS MIGUEL");
    EXPECT_TRUE(files.atEnd());
    EXPECT_THROW(files.readNumber(), FatalError);
}

// The quote, carriage return, line feed and 0x1A byte are dropped on writing, so the string cannot
// end early or spill into the next record: A"B, CR LF, C, 0x1A, D comes back as ABCD.
TEST_F(FilesTest, StringKeepsToItsLineAndReadsBackAsWritten) {
    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    // The literal is split before D because a hex escape takes in every hex digit that follows,
    // and D is one.
    files.writeNumberAndString(7,
                               "A\"B\r\nC\x1a"
                               "D");
    files.writeNumberAndString(6, "E");
    files.close();
    EXPECT_EQ(contents("res.dat"), "7,\"ABCD\"\r\n6,\"E\"\r\n");
    files.openForInput("res.dat");
    EXPECT_EQ(files.readNumber(), 7);
    EXPECT_EQ(files.readString(), "ABCD");
    EXPECT_EQ(files.readNumber(), 6);
    EXPECT_EQ(files.readString(), "E");
}

TEST_F(FilesTest, MissingFile) {
    DiskFileStore store(folder_);
    FileService files(store);
    EXPECT_FALSE(files.openForInputIfExists("res.dat"));
    try {
        files.openForInput("res.dat");
        FAIL() << "a missing file must stop the program";
    } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
}

TEST_F(FilesTest, FolderOfThatNameIsAnErrorAndStaysUntouched) {
    std::filesystem::create_directory(folder_ / "res.dat");
    DiskFileStore store(folder_);
    FileService files(store);
    // Only a missing file gives false; a name that exists but cannot be read as a file throws.
    EXPECT_THROW(files.openForInputIfExists("res.dat"), FatalError);
    files.openForOutput("res.dat");
    files.writeNumberAndString(1, "A");
    // Opening and writing go through, and the failure shows only at close().
    EXPECT_THROW(files.close(), FatalError);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "res.dat"));
}

TEST_F(FilesTest, RewriteReplacesTheWholeFileAndLeavesNoTemporary) {
    // 500 bytes against the 7 written next, so any old content left behind would show after the
    // new line.
    put("res.dat", std::string(500, 'x'));
    DiskFileStore store(folder_);
    FileService files(store);
    files.openForOutput("res.dat");
    files.writeNumberAndString(3, "C");
    files.close();
    EXPECT_EQ(contents("res.dat"), "3,\"C\"\r\n");
    // Counts the folder's entries: res.dat alone may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace platform
