#pragma once
// The file store on disk, for the window and the headless machine.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

// Files in the current folder on disk: written to a new file beside the old one, flushed to
// the disk, then renamed over it; a symbolic link is followed to the file it names. A file that
// a new one could not stand in for in every respect (its owner, group, mode, ACL and other
// extended attributes, its other hard links, a file mounted on its own) is rewritten in place,
// and so is a file in a folder where no new file can be made or put in the old one's place.
// Only a regular file is ever read or written.
class DiskFileStore : public FileStore {
  public:
    explicit DiskFileStore(std::filesystem::path folder = ".") : folder_(std::move(folder)) {}
    ~DiskFileStore() override;
    DiskFileStore(const DiskFileStore&) = delete;
    DiskFileStore& operator=(const DiskFileStore&) = delete;
    DiskFileStore(DiskFileStore&& other) noexcept;
    DiskFileStore& operator=(DiskFileStore&& other) noexcept;

    ReadResult read(const std::string& name) override;
    void replace(const std::string& name, std::string_view bytes) override;
    // In disk_append.cpp: an append with O_APPEND in one write, then fsync; a read of the end
    // of a file with pread, of its last maxBytes only.
    void append(const std::string& name, std::string_view bytes) override;
    ReadResult readEnd(const std::string& name, std::size_t maxBytes) override;
    // An exclusive lock on the folder of the file, which every game that rewrites it takes, in
    // any folder, through any link, as any user. A lock held elsewhere for longer than
    // kLockWaitSeconds is given up on: the update goes on, as it did before locks.
    void beginUpdate(const std::string& name) override;
    void endUpdate() override;
    static constexpr double kLockWaitSeconds = 3.0;

    // Removes what rewrites of the file killed before their end have left in its folder.
    void removeLeftovers(const std::string& name);

    // Runs in every rewrite with the new bytes written and flushed, just before they take the
    // old file's place: lets a test hold a rewrite there while another game tries its own.
    void holdEachRewriteWith(std::function<void()> hold) { holdRewrite_ = std::move(hold); }

  private:
    void releaseLock();

    std::filesystem::path folder_;
    int lock_ = -1;  // the descriptor that holds the update's lock, while one is under way
    std::function<void()> holdRewrite_;
};

}  // namespace platform
