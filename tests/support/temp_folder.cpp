/*
 * Gives a test a uniquely named folder that lives as long as its object. The constructor makes it
 * or throws, the file methods work inside it, and the destructor deletes it with its contents.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "support/read_file.h"

namespace test_support {

std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = readFile(entry.path());
        }
    }
    return files;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mecanografia-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error_code remove_all reports instead of throwing, which would end the program from
    // a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing here shows a failed open or write that the stream's destructor would hide.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + (path_ / name).string());
    }
}

std::string TempFolder::read(const std::string& name) const {
    return readFile(path_ / name);
}

std::map<std::string, std::string> TempFolder::files() const {
    return filesIn(path_);
}

}  // namespace test_support
