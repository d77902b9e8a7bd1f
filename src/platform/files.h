#pragma once
// Sequential text-file access: one file open at a time, for reading or for writing, as the
// high-score table uses it. Failures end the program through the fatal error stop.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/item_reader.h"

namespace platform {

// Where files live. The disk store is the normal one; tests and other backends supply others.
class FileStore {
  public:
    virtual ~FileStore() = default;
    enum class ReadStatus { Ok, NotFound, Failed };
    // The most of a file that a read gives. Only the first five entries of a file are read, and
    // the longest five lines fit in a few hundred bytes; so an endless file (a link to /dev/zero)
    // takes no more memory than this, and what lies past it is as if it were not there.
    static constexpr std::size_t kReadLimitBytes = 64 * 1024;
    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        std::string bytes;
        std::string error;  // the system's message when status is Failed
    };
    // At most kReadLimitBytes of the file.
    virtual ReadResult read(const std::string& name) = 0;
    // Replaces the file's contents as one step: afterwards the file holds either its old bytes
    // or all the new ones, whatever happens meanwhile; where that cannot be (the disk store in a
    // folder where no new file can be made), the old bytes at least stay until the new ones are
    // written. Throws FatalError on failure.
    virtual void replace(const std::string& name, std::string_view bytes) = 0;
    // Adds the bytes at the end of the file, made when missing, in one write that lands whole
    // after whatever another program appends meanwhile, and made durable before it returns.
    // Throws FatalError on failure.
    virtual void append(const std::string& name, std::string_view bytes) = 0;
    // At most the last maxBytes of the file, for a file of records read from its newest end; a
    // file that is no file of bytes (a folder, a device) fails rather than being read.
    virtual ReadResult readEnd(const std::string& name, std::size_t maxBytes) = 0;
    // Holds every other game's rewrite of the file off until endUpdate, so that a table read
    // after this call is still the newest when it is replaced. A store that only this game
    // uses needs neither.
    virtual void beginUpdate(const std::string& name) { static_cast<void>(name); }
    virtual void endUpdate() {}
};

class FileService {
  public:
    explicit FileService(FileStore& store) : store_(store) {}

    // Returns false, with nothing open, when the file does not exist; throws FatalError with the
    // system's message when it cannot be read.
    bool openForInputIfExists(const std::string& name);
    bool atEnd() const;
    // Throws FatalError "Input past end of file" when no item is left.
    double readNumber();
    std::string readString();

    // Writing creates the file or replaces its contents when it is closed.
    void openForOutput(const std::string& name);
    // The number in number-to-text form without its leading blank, a comma, the string in
    // double quotes, CR LF. Characters the line cannot hold (quote, CR, LF, byte 26) are left
    // out of the string.
    void writeNumberAndString(double number, std::string_view text);
    void close();
    // Closes any file left open.
    void closeAll() { close(); }

    // One read, change and rewrite of a file that no other game's rewrite can come between:
    // from its making to its end, every other game's update of that file waits.
    class Update {
      public:
        Update(FileService& files, const std::string& name) : Update(files.store_, name) {}
        Update(FileStore& store, const std::string& name) : store_(store) {
            store_.beginUpdate(name);
        }
        Update(const Update&) = delete;
        Update& operator=(const Update&) = delete;
        ~Update() { store_.endUpdate(); }

      private:
        FileStore& store_;
    };

  private:
    FileStore& store_;
    std::optional<ItemReader> input_;
    std::optional<std::string> outputName_;
    std::string output_;
};

}  // namespace platform
