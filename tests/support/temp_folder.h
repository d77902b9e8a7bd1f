#pragma once
// A throw-away folder for a test, a benchmark or a fuzz target.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace test_support {

// A new empty folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, std::string_view bytes) const;
    std::string read(const std::string& name) const;
    // Every file in the folder, by name, with its bytes.
    std::map<std::string, std::string> files() const;

  private:
    std::filesystem::path path_;
};

// Every regular file in the folder, by name, with its bytes.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder);

}  // namespace test_support
