// Records appended on disk: whole lines from two games at once, and reads of a file's end that
// never take more than asked, nor wait, nor read what is no file of bytes.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/posix/disk_files.h"
#include "platform/fatal.h"
#include "support/child_program.h"
#include "support/replay_support.h"

namespace {

using platform::DiskFileStore;
using platform::FileStore;

constexpr char kName[] = "records.csv";
constexpr int kRecordsEach = 300;

std::string recordOf(char game, int number) {
    // The run of 40 equal letters makes a record torn by the other writer easy to see, and the
    // number shows a lost or repeated one. Record 7 of game "a" is 40 letters, ",7" and the line
    // end, 44 bytes.
    return std::string(40, game) + "," + std::to_string(number) + "\r\n";
}

TEST(DiskAppend, TwoGamesAppendingAtOnceBothKeepEveryRecordWhole) {
    const test_support::TempFolder folder;
    const auto appender = [&](char game) {
        // The letter is captured by value because this parameter is gone once the outer lambda
        // returns; the folder outlives both programs and can be held by reference.
        return [&folder, game] {
            // Each program makes a store of its own, so the two share the file but no object that
            // could put their writes in order.
            DiskFileStore store(folder.path());
            for (int number = 0; number < kRecordsEach; ++number) {
                store.append(kName, recordOf(game, number));
            }
            return 0;
        };
    };
    test_support::ChildProgram first(appender('a'));
    // Both programs are created before either is waited for; waiting in between would let the
    // first finish alone and test nothing about appending at once.
    test_support::ChildProgram second(appender('b'));
    ASSERT_EQ(first.wait(), 0);
    ASSERT_EQ(second.wait(), 0);

    std::ifstream file(folder.path() / kName, std::ios::binary);
    std::string line;
    int next[2] = {0, 0};
    // getline takes away the "\n" but leaves the "\r", as the file is opened in binary. That is
    // why only "\n" is put back for the comparison.
    while (std::getline(file, line)) {
        ASSERT_FALSE(line.empty());
        const int game = line[0] == 'a' ? 0 : 1;
        // Each game's records whole and in its own order, however the two interleave.
        EXPECT_EQ(line + "\n", recordOf(line[0], next[game]));
        ++next[game];
    }
    // The comparisons above cannot notice records missing from the end, so the totals are checked
    // as well.
    EXPECT_EQ(next[0], kRecordsEach);
    EXPECT_EQ(next[1], kRecordsEach);
}

TEST(DiskAppend, ReadsOnlyTheEndAskedFor) {
    const test_support::TempFolder folder;
    DiskFileStore store(folder.path());
    // A file that does not exist yet has a status of its own, apart from the Failed expected of a
    // folder or a device.
    EXPECT_EQ(store.readEnd(kName, 10).status, FileStore::ReadStatus::NotFound);
    store.append(kName, "first line\r\n");
    store.append(kName, "second\r\n");
    const FileStore::ReadResult whole = store.readEnd(kName, 1000);
    EXPECT_EQ(whole.status, FileStore::ReadStatus::Ok);
    EXPECT_EQ(whole.bytes, "first line\r\nsecond\r\n");
    // "second" and its line end are exactly 8 bytes, so the read starts right at the second
    // record. The 1000 asked for above exceed the 20 bytes there, and simply give the whole file.
    EXPECT_EQ(store.readEnd(kName, 8).bytes, "second\r\n");
}

struct NotAFileCase {
    const char* name;
    // Puts the odd thing at the path the store will use. A plain function pointer is enough, as
    // the lambdas in the table capture nothing.
    void (*make)(const std::filesystem::path& path);
    const char* reason;
    const char* appendReason;  // a pipe without a reader refuses a writer at once
};

// Reading /dev/zero never reaches an end, and opening a pipe normally waits for the other side, so
// a store that did not check first could hang here rather than fail.
const NotAFileCase kNotAFileCases[] = {
    {"folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
     "Is a directory", "Is a directory"},
    {"device",
     [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); },
     "Not a regular file", "Not a regular file"},
    {"named pipe", [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0600); },
     "Not a regular file", "No such device or address"},
};

TEST(DiskAppend, WhatIsNoFileOfBytesIsNeitherReadNorWrittenNorWaitedFor) {
    for (const NotAFileCase& c : kNotAFileCases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new folder, since all of them create their entry under the same name.
        const test_support::TempFolder folder;
        c.make(folder.path() / kName);
        DiskFileStore store(folder.path());
        const FileStore::ReadResult read = store.readEnd(kName, 1000);
        EXPECT_EQ(read.status, FileStore::ReadStatus::Failed);
        EXPECT_EQ(read.error, c.reason);
        try {
            store.append(kName, "line\r\n");
            ADD_FAILURE() << "appended";
        } catch (const platform::FatalError& error) {
            EXPECT_EQ(std::string(error.what()),
                      (folder.path() / kName).string() + ": " + c.appendReason);
        }
    }
}

}  // namespace
