/*
 * Keeps the game's files in one folder in memory, and asks the page to load that folder from the
 * browser's storage or to store it there. Reading, writing and appending go through C stdio and
 * touch memory alone, so a change is stored only when save() is called. Reads report a failure as
 * a status with its reason; writes return the reason, or an empty string when they succeed.
 */
#include "backends/page/page_storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "backends/page/page.h"
#include "backends/page/page_kinds.h"

namespace platform::web {

namespace {

// Runs only for a file that did open, since unique_ptr skips a null pointer. It drops fclose's
// result, so the writing methods close their files themselves.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

StorageArea::LoadResult PageStorage::load() {
    char error[256] = "";
    LoadResult result;
    switch (mecano_storage_load(folder_.c_str(), error, sizeof error)) {
        case kLoadDone:
            result.status = LoadStatus::Loaded;
            break;
        case kLoadRefused:
            result.status = LoadStatus::Refused;
            break;
        // Any number other than the two above counts as a failure, and only then is the page's
        // reason passed on.
        default:
            result.status = LoadStatus::Failed;
            result.error = error;
            break;
    }
    return result;
}

bool PageStorage::save() {
    return mecano_storage_save(folder_.c_str()) == 1;
}

void PageStorage::lock() {
    mecano_storage_lock(folder_.c_str());
}

void PageStorage::unlock() {
    mecano_storage_unlock();
}

// The folder lives in memory: reading and writing it never waits for the browser.
FileStore::ReadResult PageStorage::readFile(const std::string& name) {
    FileStore::ReadResult result;
    const std::string path = folder_ + "/" + name;
    char problem[256] = "";
    // Asked before opening: an unreadable stored entry is left out of the folder, so fopen alone
    // would report it as a file that does not exist.
    if (mecano_storage_problem(path.c_str(), problem, sizeof problem) != 0) {
        result.status = FileStore::ReadStatus::Failed;
        result.error = problem;
        return result;
    }
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.status =
            errno == ENOENT ? FileStore::ReadStatus::NotFound : FileStore::ReadStatus::Failed;
        result.error = std::strerror(errno);
        return result;
    }
    char chunk[4096];
    std::size_t got = 0;
    // The last request shrinks to the room left: with 1000 bytes to go before the limit, it asks
    // for 1000 and not 4096. A longer file is cut at the limit and still reported as Ok.
    while (result.bytes.size() < FileStore::kReadLimitBytes &&
           (got = std::fread(
                chunk, 1, std::min(sizeof chunk, FileStore::kReadLimitBytes - result.bytes.size()),
                file.get())) > 0) {
        result.bytes.append(chunk, got);
    }
    // fread gives 0 both at the end of the file and on an error; ferror tells them apart, and a
    // partial read is thrown away.
    if (std::ferror(file.get()) != 0) {
        result.status = FileStore::ReadStatus::Failed;
        result.error = std::strerror(errno);
        result.bytes.clear();
        return result;
    }
    result.status = FileStore::ReadStatus::Ok;
    return result;
}

// Written beside the old file and renamed over it, so that a failed write leaves the old one.
std::string PageStorage::writeFile(const std::string& name, std::string_view bytes) {
    const std::string path = folder_ + "/" + name;
    const std::string temporary = folder_ + "/." + name + ".new";
    File file(std::fopen(temporary.c_str(), "wb"));
    // The steps stop at the first that fails. The close is checked because buffered bytes may fail
    // only then, and the rename comes last so that it puts a complete file in place.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fclose(file.release()) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first, because remove may change errno.
        const int error = errno;
        std::remove(temporary.c_str());
        return std::strerror(error);
    }
    return {};
}

// The folder lives in memory: one write adds the whole record.
std::string PageStorage::appendFile(const std::string& name, std::string_view bytes) {
    // This mode creates a missing file and adds to the end of an existing one.
    File file(std::fopen((folder_ + "/" + name).c_str(), "ab"));
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fclose(file.release()) != 0) {
        return std::strerror(errno);
    }
    return {};
}

FileStore::ReadResult PageStorage::readFileEnd(const std::string& name, std::size_t maxBytes) {
    FileStore::ReadResult result;
    const File file(std::fopen((folder_ + "/" + name).c_str(), "rb"));
    if (!file) {
        result.status =
            errno == ENOENT ? FileStore::ReadStatus::NotFound : FileStore::ReadStatus::Failed;
        result.error = std::strerror(errno);
        return result;
    }
    long size = 0;
    if (std::fseek(file.get(), 0, SEEK_END) != 0 || (size = std::ftell(file.get())) < 0) {
        result.status = FileStore::ReadStatus::Failed;
        result.error = std::strerror(errno);
        return result;
    }
    const auto whole = static_cast<std::size_t>(size);
    // With maxBytes 4096, a file of 10000 bytes is read from 5904 on, and one of 100 bytes from
    // its start.
    const std::size_t start = whole > maxBytes ? whole - maxBytes : 0;
    std::fseek(file.get(), static_cast<long>(start), SEEK_SET);
    result.bytes.resize(whole - start);
    // Cuts the buffer to the count of bytes that fread delivered.
    result.bytes.resize(std::fread(result.bytes.data(), 1, result.bytes.size(), file.get()));
    result.status = FileStore::ReadStatus::Ok;
    return result;
}

}  // namespace platform::web
