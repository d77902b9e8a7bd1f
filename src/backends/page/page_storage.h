#pragma once
// The browser's storage of the page: one folder of Emscripten's file system in memory, whose
// files are kept in IndexedDB.

#include <string>

#include "backends/web/web_file_store.h"

namespace platform::web {

class PageStorage : public StorageArea {
  public:
    explicit PageStorage(std::string folder) : folder_(std::move(folder)) {}

    LoadResult load() override;
    bool save() override;
    FileStore::ReadResult readFile(const std::string& name) override;
    std::string writeFile(const std::string& name, std::string_view bytes) override;
    std::string appendFile(const std::string& name, std::string_view bytes) override;
    FileStore::ReadResult readFileEnd(const std::string& name, std::size_t maxBytes) override;
    void lock() override;
    void unlock() override;

  private:
    std::string folder_;
};

}  // namespace platform::web
