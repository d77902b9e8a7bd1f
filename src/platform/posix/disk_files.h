#pragma once
// The file store on disk, for the window and the headless machine.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

// Files in the current folder on disk: written to a new file beside the old one, flushed to
// the disk, then renamed over it; a symbolic link is followed to the file it names. In a folder
// where no new file can be made or put in the old one's place, a file that may be written is
// rewritten in place.
class DiskFileStore : public FileStore {
  public:
    explicit DiskFileStore(std::filesystem::path folder = ".") : folder_(std::move(folder)) {}
    ReadResult read(const std::string& name) override;
    void replace(const std::string& name, std::string_view bytes) override;
    // In disk_append.cpp: an append with O_APPEND in one write, then fsync; a read of the end
    // of a file with pread, of its last maxBytes only.
    void append(const std::string& name, std::string_view bytes) override;
    ReadResult readEnd(const std::string& name, std::size_t maxBytes) override;

  private:
    std::filesystem::path folder_;
};

}  // namespace platform
