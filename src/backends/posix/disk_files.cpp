// The file store on disk. A rewrite goes to a new file in the folder of the file, is flushed to
// the disk and then renamed over the old one, so that the old file survives anything that
// happens before the rename, and the rename itself replaces it in one step. Around that:
//
// - A symbolic link is followed to the file it names, which is rewritten in its own folder; the
//   link stays as it is. In a shared folder with the sticky bit, only a link of this user's or
//   of the folder's owner is followed, as the system itself would.
// - The new file takes the old one's owner, group, mode and extended attributes (its ACL among
//   them). Where this user cannot give it all of them, where the old file has other hard links
//   or is mounted on its own, the old file is rewritten in place instead, so that it stays the
//   file it was. A file that may not be opened for writing is never replaced either.
// - The new file is made without a name where the file system can (O_TMPFILE), so that a rewrite
//   killed while writing leaves nothing; it is named only just before the rename. A named one
//   left by a rewrite killed in that moment, or made where files without a name cannot be, is
//   removed at the next start and by the next rewrite. Each rewrite holds a lock on its file
//   until the rename, so that no rewrite removes one that another game is still writing.
// - In a folder where no new file can be made, or where it cannot replace the old one (a folder
//   with the sticky bit and another user's file), a shared score file that this user may write
//   is rewritten in place: the whole table in one write, then cut to its length and flushed.
//   Until that write the old bytes are all there; a rewrite cut short after it leaves the new
//   table first, which is all that is read of the file.
// - Only a regular file is read or written. Every file is opened without waiting and looked at
//   before anything is read, so that a FIFO, a terminal or a device can never hold the game.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "backends/posix/disk_files.h"
#include "backends/posix/file_messages.h"
#include "backends/posix/system_reason.h"
#include "backends/posix/write_all.h"
#include "platform/fatal.h"

namespace platform {

namespace {

// More links in a row than this is a loop, as the system itself counts.
constexpr int kMostLinksFollowed = 40;
constexpr const char* kTemporarySuffix = ".tmp";
// A left-over that another user made is removed only when it is older than this: no rewrite
// takes nearly that long, so it can be nobody's work under way.
constexpr auto kStaleAfter = std::chrono::hours(1);
// How often a game that waits for another's update tries the lock again.
constexpr auto kLockRetry = std::chrono::milliseconds(2);

// Closes a descriptor on every path out of a scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

// Whether a link may be followed. The links are followed here by hand, so the system's own
// guard does not apply and is kept here as it stands: in a folder where anyone may make a file
// but only its owner may remove it (/tmp), a link is followed only when it is this user's or the
// folder owner's. Otherwise another user could plant "res.dat" there as a link to a file of this
// user's (or, run by root, to any file) and have the game rewrite it.
bool mayFollow(const std::filesystem::path& link, const struct stat& linkStatus) {
    struct stat folder {};
    const std::filesystem::path parent = link.has_parent_path() ? link.parent_path() : ".";
    if (::stat(parent.c_str(), &folder) != 0) {
        return false;
    }
    const bool sharedSticky = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !sharedSticky || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folder.st_uid;
}

// The file that the path names once every symbolic link on the way to it is followed; it need
// not exist. Nothing on an error, with errno set.
std::optional<std::filesystem::path> followLinks(std::filesystem::path path) {
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return path;
            }
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            return path;
        }
        if (!mayFollow(path, status)) {
            errno = EACCES;
            return std::nullopt;
        }
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) == target.size()) {
            errno = ENAMETOOLONG;  // the target may go on past what was read
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        path = path.parent_path() / target;  // an absolute target replaces the whole path
    }
    errno = ELOOP;
    return std::nullopt;
}

bool isTemporaryOf(std::string_view entry, std::string_view prefix) {
    if (!entry.starts_with(prefix) || !entry.ends_with(kTemporarySuffix)) {
        return false;
    }
    entry.remove_prefix(prefix.size());
    entry.remove_suffix(std::string_view(kTemporarySuffix).size());
    return !entry.empty() && entry.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isStale(int folderFd, const char* name) {
    struct stat status {};
    if (::fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    const auto modified =
        std::chrono::system_clock::time_point(std::chrono::seconds(status.st_mtim.tv_sec) +
                                              std::chrono::nanoseconds(status.st_mtim.tv_nsec));
    return std::chrono::system_clock::now() - modified > kStaleAfter;
}

// Removes the temporary files of earlier rewrites of the file that nobody holds any more. One
// that this user cannot open to see whether it is held (another user's, in a shared folder) goes
// once it is old, where the system lets it go.
void removeLeftTemporaries(const std::filesystem::path& folder, std::string_view prefix) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    const int folderFd = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryOf(entry->d_name, prefix)) {
            continue;
        }
        const Descriptor file(
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // A rewrite under way holds its lock until the rename takes the name away.
        const bool unheld = file.get() >= 0 && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0;
        if (unheld || (file.get() < 0 && isStale(folderFd, entry->d_name))) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

// The prefix of the temporary files of a file's rewrites: ".res.dat." for "res.dat".
std::string temporaryPrefix(const std::filesystem::path& file) {
    return "." + file.filename().string() + ".";
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

// Copies every extended attribute (an ACL is two of them) of one file to another; false when
// one cannot be read or given.
bool copyAttributes(int from, int to) {
    const ssize_t listLength = ::flistxattr(from, nullptr, 0);
    if (listLength < 0) {
        return errno == ENOTSUP;  // a file system without them has none to lose
    }
    std::vector<char> names(static_cast<std::size_t>(listLength));
    const ssize_t got = ::flistxattr(from, names.data(), names.size());
    if (got < 0) {
        return false;
    }
    names.resize(static_cast<std::size_t>(got));
    for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
        const char* name = &names[at];
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0) {
            return false;
        }
        std::vector<char> value(static_cast<std::size_t>(length));
        const ssize_t read = ::fgetxattr(from, name, value.data(), value.size());
        if (read < 0 ||
            ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Gives the new file the old one's owner, group, mode and extended attributes; false when the
// system does not let this user give all of them.
bool takeOver(int oldFd, const struct stat& old, int fd) {
    // The owner first: a change of owner clears the set-user and set-group bits of the mode.
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        return false;
    }
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    // The attributes before the mode: an ACL carries group bits of its own.
    if (!copyAttributes(oldFd, fd) || ::fchmod(fd, old.st_mode & 07777) != 0) {
        return false;
    }
    return true;
}

// A new file in the folder for the rewrite: without a name where the file system can make one,
// else under a name of its own. Locked, so that no other rewrite takes it for a left-over.
class TemporaryFile {
  public:
    TemporaryFile(const std::filesystem::path& folder, const std::string& prefix)
        : folder_(folder), prefix_(prefix) {
        fd_.reset(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
        if (fd_.get() < 0) {
            path_ = newName();
            fd_.reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
            if (fd_.get() < 0) {
                error_ = errno;
                path_.clear();
                return;
            }
        }
        ::flock(fd_.get(), LOCK_EX);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // A file still named here was not renamed: it goes.
    ~TemporaryFile() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    // The system's error when no file could be made, else 0.
    int error() const { return error_; }
    int fd() const { return fd_.get(); }

    // Gives a file without a name its name in the folder; the system's error, or 0.
    int name() {
        if (!path_.empty()) {
            return 0;
        }
        const std::filesystem::path path = newName();
        const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
            ::linkat(fd_.get(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) != 0) {
            return errno;
        }
        path_ = path;
        return 0;
    }

    // Renames it over the file; the system's error, or 0.
    int renameOver(const std::filesystem::path& file) {
        if (::rename(path_.c_str(), file.c_str()) != 0) {
            return errno;
        }
        path_.clear();
        return 0;
    }

  private:
    std::filesystem::path newName() const {
        std::random_device entropy;
        return folder_ / (prefix_ + std::to_string(entropy()) + kTemporarySuffix);
    }

    std::filesystem::path folder_;
    std::string prefix_;
    std::filesystem::path path_;  // empty while the file has no name
    Descriptor fd_;
    int error_ = 0;
};

// Rewrites the file in place, for a folder where no new file can be made; the system's error,
// or 0.
int rewriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
    const Descriptor fd(::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return errno;
    }
    if (const int error = writeAll(fd.get(), bytes)) {
        return error;
    }
    if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd.get()) != 0) {
        return errno;
    }
    return 0;
}

}  // namespace

DiskFileStore::~DiskFileStore() {
    releaseLock();
}

DiskFileStore::DiskFileStore(DiskFileStore&& other) noexcept
    : folder_(std::move(other.folder_)),
      lock_(std::exchange(other.lock_, -1)),
      holdRewrite_(std::move(other.holdRewrite_)) {}

DiskFileStore& DiskFileStore::operator=(DiskFileStore&& other) noexcept {
    if (this != &other) {
        releaseLock();
        folder_ = std::move(other.folder_);
        lock_ = std::exchange(other.lock_, -1);
        holdRewrite_ = std::move(other.holdRewrite_);
    }
    return *this;
}

FileStore::ReadResult DiskFileStore::read(const std::string& name) {
    const std::filesystem::path path = folder_ / name;
    ReadResult result;
    // Without waiting: a FIFO with no writer would otherwise hold the open until one comes.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        result.status = errno == ENOENT ? ReadStatus::NotFound : ReadStatus::Failed;
        // A socket cannot be opened at all; it is no more a file of bytes than a FIFO is.
        result.error = errno == ENXIO ? kNotRegular : systemReason(errno);
        return result;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        result.error = systemReason(errno);
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        // Never read: a FIFO, a terminal or a device may keep the read waiting for ever.
        result.error = S_ISDIR(status.st_mode) ? systemReason(EISDIR) : kNotRegular;
        return result;
    }
    // Only the first entries are read: what lies past the limit is as if it were not there, so
    // that a huge file takes no more memory than that.
    char chunk[4096];
    while (result.bytes.size() < kReadLimitBytes) {
        const std::size_t wanted = std::min(sizeof chunk, kReadLimitBytes - result.bytes.size());
        const ssize_t got = ::read(file.get(), chunk, wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.bytes.clear();
            result.status = ReadStatus::Failed;
            result.error = systemReason(errno);
            return result;
        }
        if (got == 0) {
            break;
        }
        result.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::Ok;
    return result;
}

void DiskFileStore::replace(const std::string& name, std::string_view bytes) {
    const std::string shown = shownName(folder_, name);
    const auto fail = [&](int error) { throw FatalError(shown + ": " + systemReason(error)); };
    const std::optional<std::filesystem::path> file = followLinks(folder_ / name);
    if (!file) {
        fail(errno);
    }
    const std::filesystem::path folder = folderOf(*file);
    const Descriptor oldFile(::open(file->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat old {};
    const bool exists = oldFile.get() >= 0 && ::fstat(oldFile.get(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // Only a file of bytes is rewritten: never a folder, nor a device renamed away.
        if (S_ISDIR(old.st_mode)) {
            fail(EISDIR);
        }
        throw FatalError(shown + ": " + kNotRegular);
    }
    // A file that could not be opened for writing is not replaced behind its back: not by this
    // user, and not by one whom its mode does not bind (root) when its owner may not write it.
    if (exists && (old.st_mode & S_IWUSR) == 0) {
        fail(EACCES);
    }
    if (exists && ::faccessat(AT_FDCWD, file->c_str(), W_OK, AT_EACCESS) != 0) {
        fail(errno);
    }
    const auto inPlace = [&] {
        if (!exists) {
            fail(ENOENT);
        }
        if (const int error = rewriteInPlace(*file, bytes)) {
            fail(error);
        }
    };
    struct stat folderStatus {};
    // Another name for the file, or a file mounted over its name, would be left with the old
    // table by a rename.
    if (exists && (old.st_nlink > 1 || (::stat(folder.c_str(), &folderStatus) == 0 &&
                                        folderStatus.st_dev != old.st_dev))) {
        inPlace();
        return;
    }
    const std::string prefix = temporaryPrefix(*file);
    removeLeftTemporaries(folder, prefix);

    TemporaryFile temporary(folder, prefix);
    if (temporary.error() != 0) {
        // No new file in this folder: the file itself, if this user may write it.
        if (!exists) {
            fail(temporary.error());
        }
        inPlace();
        return;
    }
    if (exists && !takeOver(oldFile.get(), old, temporary.fd())) {
        inPlace();
        return;
    }
    if (const int error = writeAll(temporary.fd(), bytes)) {
        fail(error);
    }
    if (::fsync(temporary.fd()) != 0) {
        fail(errno);
    }
    if (holdRewrite_) {
        holdRewrite_();
    }
    if (const int error = temporary.name()) {
        fail(error);
    }
    if (const int error = temporary.renameOver(*file)) {
        // A folder that lets anyone make files but not replace another's (the sticky bit), or a
        // file mounted on its own: the new file goes, and the old one is rewritten in place,
        // if this user may write it.
        if (!exists || (error != EPERM && error != EACCES && error != EBUSY)) {
            fail(error);
        }
        inPlace();
        return;
    }
    // Make the rename itself durable.
    const Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() >= 0) {
        ::fsync(folderFd.get());
    }
}

// The lock is on the file's folder, which is never replaced, and which every user who may
// rewrite the file may open. Where the folder cannot be opened, the file itself is locked: it
// is then rewritten in place, so that lock stays on the file that is rewritten.
void DiskFileStore::beginUpdate(const std::string& name) {
    releaseLock();
    const std::optional<std::filesystem::path> file = followLinks(folder_ / name);
    if (!file) {
        return;  // the rewrite says why
    }
    int fd = ::open(folderOf(*file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fd = ::open(file->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        return;
    }
    const auto giveUpAt =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kLockWaitSeconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() >= giveUpAt) {
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(kLockRetry);
    }
    lock_ = fd;
}

void DiskFileStore::endUpdate() {
    releaseLock();
}

void DiskFileStore::releaseLock() {
    if (lock_ >= 0) {
        ::close(lock_);  // which releases the lock
        lock_ = -1;
    }
}

void DiskFileStore::removeLeftovers(const std::string& name) {
    if (const std::optional<std::filesystem::path> file = followLinks(folder_ / name)) {
        removeLeftTemporaries(folderOf(*file), temporaryPrefix(*file));
    }
}

}  // namespace platform
