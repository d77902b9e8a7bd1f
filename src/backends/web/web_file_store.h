#pragma once
// Files in the browser's storage. The page keeps them in a folder in memory, which is loaded
// from the browser's storage (IndexedDB) before every read, so that a score written in another
// tab is seen, and stored back after every rewrite, so that it survives a reload and a closed
// tab. A rewrite replaces the file in memory in one step and is stored in one transaction.
//
// When the browser refuses its storage (a private window, storage turned off for the site), or
// it fails or goes away later (cleared, over quota, closed), the files live in memory for the
// rest of the visit, the game plays on from the table it has, and the player is told once that
// scores will not be kept. When the stored files cannot be loaded at the start, nothing is read
// and nothing is written: a file that could not be read is never replaced. Each update of a file
// holds a lock that every tab of the site honours, so that two tabs entering records at once
// keep both.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform::web {

// The browser's side of the store: a folder in memory and the storage it is kept in.
class StorageArea {
  public:
    virtual ~StorageArea() = default;
    enum class LoadStatus { Loaded, Refused, Failed };
    struct LoadResult {
        LoadStatus status = LoadStatus::Failed;
        std::string error;  // what went wrong when status is Failed
    };
    // Brings the folder up to date from the browser's storage.
    virtual LoadResult load() = 0;
    // Stores the folder in the browser's storage; false when the browser did not take it.
    virtual bool save() = 0;
    virtual FileStore::ReadResult readFile(const std::string& name) = 0;
    // Replaces the file in memory: an empty result, or the system's message.
    virtual std::string writeFile(const std::string& name, std::string_view bytes) = 0;
    // Adds the bytes at the end of the file in memory, made when missing: an empty result, or
    // the system's message.
    virtual std::string appendFile(const std::string& name, std::string_view bytes) = 0;
    // At most the last maxBytes of the file in memory.
    virtual FileStore::ReadResult readFileEnd(const std::string& name, std::size_t maxBytes) = 0;
    // Holds every other tab's update off until unlock, for a few seconds at most.
    virtual void lock() {}
    virtual void unlock() {}
};

class WebFileStore : public FileStore {
  public:
    // Loads the storage. When the browser refuses it, or later fails to keep a file, calls
    // `scoresNotKept` once.
    WebFileStore(StorageArea& area, std::function<void()> scoresNotKept);

    // Writes the file with these bytes when it does not exist yet (the first start), and
    // stores it. Does nothing when the stored files could not be loaded.
    void seed(const std::string& name, std::string_view bytes);

    ReadResult read(const std::string& name) override;
    void replace(const std::string& name, std::string_view bytes) override;
    // A record added in another tab is loaded first, so that both are kept; then the record
    // is added and the folder stored in one transaction.
    void append(const std::string& name, std::string_view bytes) override;
    ReadResult readEnd(const std::string& name, std::size_t maxBytes) override;
    void beginUpdate(const std::string& name) override;
    void endUpdate() override;

  private:
    enum class Keeping { InStorage, ForThisVisit, Broken };

    void keepForThisVisit();
    // Brings the folder up to date; false when the stored files can no longer be read.
    bool loadIfKept();
    ReadResult unreadable() const;
    [[noreturn]] void refuseWrite(const std::string& name) const;

    StorageArea& area_;
    std::function<void()> scoresNotKept_;
    Keeping keeping_ = Keeping::InStorage;
    std::string loadError_;  // why the stored files could not be loaded, when Broken
    bool locked_ = false;
};

}  // namespace platform::web
