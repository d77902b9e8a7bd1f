// The file store on disk. A rewrite goes to a new file in the same folder, is flushed to the
// disk and then renamed over the old one, so that the old file survives anything that happens
// before the rename, and the rename itself replaces it in one step.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/fatal.h"
#include "platform/files.h"

namespace platform {

namespace {

std::string systemMessage(int error) {
    return std::strerror(error);
}

// How a message names the file: by its name alone in the current folder, else by its path.
std::string shownName(const std::filesystem::path& folder, const std::string& name) {
    return folder == "." ? name : (folder / name).string();
}

// Closes a descriptor on every path out of a scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded.
    int release() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_ = -1;
};

}  // namespace

FileStore::ReadResult DiskFileStore::read(const std::string& name) {
    const std::filesystem::path path = folder_ / name;
    ReadResult result;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        result.status = errno == ENOENT ? ReadStatus::NotFound : ReadStatus::Failed;
        result.error = systemMessage(errno);
        return result;
    }
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.status = ReadStatus::Failed;
            result.error = systemMessage(errno);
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
    const std::filesystem::path path = folder_ / name;
    std::random_device entropy;
    const std::filesystem::path temporary =
        folder_ / ("." + name + "." + std::to_string(entropy()) + ".tmp");
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        throw FatalError(shownName(folder_, name) + ": " + systemMessage(error));
    };

    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        throw FatalError(shownName(folder_, name) + ": " + systemMessage(errno));
    }
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(file.get(), old.st_mode & 07777);  // the new file keeps the old one's rights
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            fail(errno);
        }
        written += static_cast<std::size_t>(put);
    }
    if (::fsync(file.get()) != 0 || file.release() != 0) {
        fail(errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        fail(errno);
    }
    // Make the rename itself durable.
    Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) {
        ::fsync(folder.get());
    }
}

}  // namespace platform
