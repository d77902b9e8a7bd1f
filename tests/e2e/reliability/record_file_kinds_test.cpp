// "res.dat" as every kind of file that a shared classroom or a careless disk can make of it,
// with the real high-score table entering a record into it. A file that a new one cannot stand
// in for keeps what it is (its ACL and attributes, its other name, its mount); one that may not
// be written, and anything that is not a file of bytes, stops the game with a message and is
// never read, so nothing can make the game wait.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "backends/posix/disk_files.h"
#include "results/high_scores.h"
#include "support/child_program.h"
#include "support/child_setup.h"
#include "support/memory_file_store.h"
#include "support/replay_support.h"
#include "support/shot_text.h"

namespace reliability_test {
namespace {

constexpr char kFileName[] = "res.dat";
constexpr char kOtherName[] = "otro.dat";
constexpr char kMessageFile[] = "message.txt";
constexpr char kStored[] =
    "900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n300,\"DANI\"\r\n100,\"EVA\"\r\n";
constexpr char kEntered[] =
    "5000,\"LUIS\"\r\n900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n300,\"DANI\"\r\n";
constexpr char kAclName[] = "system.posix_acl_access";
constexpr char kNoteName[] = "user.mecanografia";
constexpr uid_t kNobody = 65534;

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string attribute(const std::filesystem::path& file, const char* name) {
    char value[256];
    const ssize_t length = ::getxattr(file.c_str(), name, value, sizeof value);
    return length < 0 ? std::string() : std::string(value, static_cast<std::size_t>(length));
}

// An access ACL that lets the user "nobody" read and write the file as its owner does.
std::string aclForNobody() {
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t kVersion = 2;
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    const Entry entries[] = {
        {0x01, 6, kNoId}, {0x02, 6, kNobody}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 4, kNoId}};
    std::string bytes(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
    bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return bytes;
}

// Puts the current folder's standard input on a new terminal, as a game started in one has.
bool terminalOnStandardInput() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        return false;
    }
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    return terminal >= 0 && ::dup2(terminal, STDIN_FILENO) == STDIN_FILENO;
}

bool listeningSocket(const char* name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
    return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           ::listen(fd, 1) == 0;
}

struct FileCase {
    const char* name;
    bool needsRoot;
    // In the child, in the game's folder, before the game: false when the machine cannot.
    std::function<bool()> prepare;
    const char* message;  // the stop's message; nullptr when the record enters
    // In the test, afterwards, on the game's folder.
    std::function<void(const std::filesystem::path&)> check;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

const FileCase kCases[] = {
    {"Acl", false,
     [] {
         writeBytes(kFileName, kStored);
         const std::string acl = aclForNobody();
         return ::setxattr(kFileName, kAclName, acl.data(), acl.size(), 0) == 0 &&
                ::setxattr(kFileName, kNoteName, "kept", 4, 0) == 0;
     },
     nullptr,
     [](const std::filesystem::path& folder) {
         const std::filesystem::path file = folder / kFileName;
         EXPECT_EQ(readBytes(file), kEntered);
         EXPECT_EQ(attribute(file, kAclName), aclForNobody());
         EXPECT_EQ(attribute(file, kNoteName), "kept");
         struct stat status {};
         ASSERT_EQ(::stat(file.c_str(), &status), 0);
         EXPECT_EQ(status.st_mode & 07777, 0664U) << "the group bits show the ACL's mask";
     }},
    {"ReadOnlyMode", false,
     [] {
         writeBytes(kFileName, kStored);
         return ::chmod(kFileName, 0444) == 0;
     },
     "res.dat: Permission denied",
     [](const std::filesystem::path& folder) {
         EXPECT_EQ(readBytes(folder / kFileName), kStored);
     }},
    {"HardLink", false,
     [] {
         writeBytes(kFileName, kStored);
         return ::link(kFileName, kOtherName) == 0;
     },
     nullptr,
     [](const std::filesystem::path& folder) {
         EXPECT_EQ(readBytes(folder / kFileName), kEntered);
         EXPECT_EQ(readBytes(folder / kOtherName), kEntered);
         EXPECT_EQ(std::filesystem::hard_link_count(folder / kFileName), 2U);
     }},
    {"BindMountedFile", true,
     [] {
         writeBytes(kOtherName, kStored);
         writeBytes(kFileName, "");
         return privateMounts() && ::mount(kOtherName, kFileName, nullptr, MS_BIND, nullptr) == 0;
     },
     nullptr,
     [](const std::filesystem::path& folder) {
         EXPECT_EQ(readBytes(folder / kOtherName), kEntered) << "the mounted file";
     }},
    {"Fifo", false, [] { return ::mkfifo(kFileName, 0644) == 0; }, "res.dat: Not a regular file",
     [](const std::filesystem::path& folder) {
         EXPECT_TRUE(std::filesystem::is_fifo(folder / kFileName));
     }},
    {"LinkToStandardInputOnATerminal", false,
     [] { return terminalOnStandardInput() && ::symlink("/dev/stdin", kFileName) == 0; },
     "res.dat: Not a regular file",
     [](const std::filesystem::path& folder) {
         EXPECT_EQ(std::filesystem::read_symlink(folder / kFileName), "/dev/stdin");
     }},
    {"Socket", false, [] { return listeningSocket(kFileName); }, "res.dat: Not a regular file",
     [](const std::filesystem::path& folder) {
         EXPECT_TRUE(std::filesystem::is_socket(folder / kFileName));
     }},
};

class RecordFileKinds : public testing::TestWithParam<FileCase> {};

TEST_P(RecordFileKinds, KeepWhatTheFileIsOrStopWithTheReason) {
    const FileCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "only root may mount a file";
    }
    const test_support::TempFolder folder;
    const int status = runInChild([&] {
        if (::chdir(folder.path().c_str()) != 0 || !c.prepare()) {
            return kNotPermittedHere;
        }
        platform::DiskFileStore store;
        test_support::ScriptedPlatform machine("wait 0.05\nkey a\n", store);
        try {
            results::showHighScores(5000, "LUIS", machine.platform());
        } catch (const platform::FatalError& error) {
            writeBytes(kMessageFile, error.what());
            return 1;
        }
        return 0;
    });
    if (status == kNotPermittedHere) {
        GTEST_SKIP() << "this machine does not permit the case";
    }
    if (c.message != nullptr) {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(readBytes(folder.path() / kMessageFile), c.message);
    } else {
        EXPECT_EQ(status, 0) << readBytes(folder.path() / kMessageFile);
    }
    c.check(folder.path());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordFileKinds, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability_test
