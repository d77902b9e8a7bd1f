// "res.dat" where players really keep it, rewritten by the real mecanografia-replay when the
// table gets an entry: a shared score file that the player may write in a folder that the
// player may not, the file of another user or group, and a huge file. Where this
// machine does not permit the user a case needs, it is skipped.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/child_setup.h"
#include "support/replay_support.h"

namespace reliability_test {
namespace {

constexpr char kFileName[] = "res.dat";
// A fifth score below 0, so that the 0 that "PUNTUACIONES" offers enters the table and the file
// is rewritten, shorter than it was.
constexpr char kStored[] =
    "900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n300,\"DANI\"\r\n-1,\"EVA\"\r\n";
constexpr char kRewritten[] =
    "900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n300,\"DANI\"\r\n0,\"\"\r\n";
// The title's key, "PUNTUACIONES", a key at the table, then "SALIR".
constexpr char kShowScoresAndLeave[] =
    "key space\nwait 0.5\nkey down\nkey down\nkey down\nkey down\nkey enter\nwait 0.5\nkey a\n"
    "wait 0.5\nkey down\nkey down\nkey down\nkey down\nkey down\nkey enter\n";
constexpr gid_t kSharedGroup = 4242;
constexpr uid_t kNobody = 65534;

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

struct StatusOf {
    uid_t owner;
    gid_t group;
    mode_t mode;
    ino_t inode;
};

StatusOf statusOf(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return {status.st_uid, status.st_gid, status.st_mode & 07777, status.st_ino};
}

// The game folder and one outside it for the script and the replay's standard error, both
// open to the unprivileged user.
class SharedDisk : public testing::Test {
  protected:
    SharedDisk() {
        std::filesystem::permissions(game.path(), std::filesystem::perms(0755));
        std::filesystem::permissions(outside.path(), std::filesystem::perms::all);
        outside.write("script.txt", kShowScoresAndLeave);
        // The unprivileged child may not reach the build, wherever the repository lies.
        std::filesystem::copy_file(REPLAY_BINARY, replayTool());
    }
    ~SharedDisk() override {
        std::filesystem::permissions(game.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }

    // Runs the replay in a child that first does the setup; kNotPermittedHere skips the test.
    int replay(const std::function<bool()>& setup) {
        return runInChild([&] {
            if (!setup()) {
                return kNotPermittedHere;
            }
            return runReplayIn(replayTool(), outside.path() / "script.txt", game.path(),
                               outside.path() / "stderr.txt");
        });
    }
    std::string standardError() const { return outside.read("stderr.txt"); }
    std::filesystem::path replayTool() const { return outside.path() / "mecanografia-replay"; }

    const test_support::TempFolder game;
    const test_support::TempFolder outside;
};

// A score file for all, mode 666, in a folder where the player can make no file (mode 755, not
// the player's), or where any file can be made but only its owner may replace it (mode 1777):
// the new table cannot take the old file's place, so the file is rewritten in place, keeping
// its owner, mode and inode.
enum class SharedFolder { NotThePlayers, Sticky };

void PrintTo(SharedFolder folder, std::ostream* out) {
    *out << (folder == SharedFolder::Sticky ? "sticky" : "not the player's");
}

class SharedFile : public SharedDisk, public testing::WithParamInterface<SharedFolder> {};

TEST_P(SharedFile, IsRewrittenInPlace) {
    writeBytes(game.path() / kFileName, kStored);
    ASSERT_EQ(::chmod((game.path() / kFileName).c_str(), 0666), 0);
    const bool sticky = GetParam() == SharedFolder::Sticky;
    if (sticky) {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "only root may set up a file of another user";
        }
        ASSERT_EQ(::chmod(game.path().c_str(), 01777), 0);
    }
    const StatusOf before = statusOf(game.path() / kFileName);
    const int status = replay([&] {
        return ::geteuid() == 0 ? becomeUnprivileged() : ::chmod(game.path().c_str(), 0555) == 0;
    });
    if (status == kNotPermittedHere) {
        GTEST_SKIP() << "this machine does not permit an unprivileged user";
    }
    EXPECT_EQ(status, 0) << standardError();
    EXPECT_EQ(game.files(), (std::map<std::string, std::string>{{kFileName, kRewritten}}));
    const StatusOf after = statusOf(game.path() / kFileName);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.mode, 0666U);
    EXPECT_EQ(after.owner, before.owner);
}

INSTANTIATE_TEST_SUITE_P(Folders, SharedFile,
                         testing::Values(SharedFolder::NotThePlayers, SharedFolder::Sticky),
                         [](const auto& info) {
                             return info.param == SharedFolder::Sticky ? "Sticky" : "NotThePlayers";
                         });

// Run by root, the new file belongs to the old one's owner and group, with its mode.
TEST_F(SharedDisk, RootKeepsTheOwnerGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    writeBytes(game.path() / kFileName, kStored);
    ASSERT_EQ(::chown((game.path() / kFileName).c_str(), kNobody, kSharedGroup), 0);
    ASSERT_EQ(::chmod((game.path() / kFileName).c_str(), 0640), 0);
    const StatusOf before = statusOf(game.path() / kFileName);
    EXPECT_EQ(replay([] { return true; }), 0) << standardError();
    EXPECT_EQ(game.files(), (std::map<std::string, std::string>{{kFileName, kRewritten}}));
    const StatusOf after = statusOf(game.path() / kFileName);
    EXPECT_NE(after.inode, before.inode);  // rewritten as a new file, renamed over the old one
    EXPECT_EQ(after.owner, kNobody);
    EXPECT_EQ(after.group, kSharedGroup);
    EXPECT_EQ(after.mode, 0640U);
}

// A member of the file's group, in a folder of that group: no other user may give a file away,
// so the file is rewritten in place and keeps its owner, its group and its mode, and the group
// can still write it.
TEST_F(SharedDisk, GroupMemberKeepsTheGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may set up a group and its member";
    }
    writeBytes(game.path() / kFileName, kStored);
    for (const std::filesystem::path& path : {game.path(), game.path() / kFileName}) {
        ASSERT_EQ(::chown(path.c_str(), 0, kSharedGroup), 0);
    }
    ASSERT_EQ(::chmod(game.path().c_str(), 0775), 0);
    ASSERT_EQ(::chmod((game.path() / kFileName).c_str(), 0664), 0);
    const int status = replay([] { return becomeUnprivilegedInGroup(kSharedGroup); });
    if (status == kNotPermittedHere) {
        GTEST_SKIP() << "this machine does not permit the group's member";
    }
    EXPECT_EQ(status, 0) << standardError();
    EXPECT_EQ(game.files(), (std::map<std::string, std::string>{{kFileName, kRewritten}}));
    const StatusOf after = statusOf(game.path() / kFileName);
    EXPECT_EQ(after.owner, 0U);
    EXPECT_EQ(after.group, kSharedGroup);
    EXPECT_EQ(after.mode, 0664U);
}

// "res.dat" as a file of 4 GiB of zeros (one with holes, so it costs the disk nothing): only
// the first 64 KiB are read, in far less memory than 400 MB. They hold one score 0 and nothing
// more, so the table shows five empty entries, the 0 offered does not enter, and the file stays
// as it was.
TEST_F(SharedDisk, HugeFileIsReadOnlyAsFarAsItsEntriesCouldGo) {
    constexpr std::uintmax_t kHuge = std::uintmax_t{4} << 30;
    writeBytes(game.path() / kFileName, "");
    std::filesystem::resize_file(game.path() / kFileName, kHuge);
    EXPECT_EQ(replay([] {
#if !defined(__SANITIZE_ADDRESS__)
                  // AddressSanitizer reserves more address space than any such limit.
                  const rlimit memory{400 << 20, 400 << 20};
                  return ::setrlimit(RLIMIT_AS, &memory) == 0;
#else
                  return true;
#endif
              }),
              0);
    EXPECT_EQ(standardError(), "");
    EXPECT_EQ(std::filesystem::file_size(game.path() / kFileName), kHuge);
}

}  // namespace
}  // namespace reliability_test
