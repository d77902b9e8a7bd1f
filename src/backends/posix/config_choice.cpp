/*
 * Finds the player's configuration folder and keeps one short text in a file there. Loading
 * answers trouble with an empty text; saving fills a second file first, so a failed write leaves
 * the earlier choice untouched.
 */
#include "backends/posix/config_choice.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "backends/posix/translation.h"

namespace platform {

namespace {

// A choice is a word; anything longer is not one of ours.
constexpr std::uintmax_t kLongestChoice = 64;

std::filesystem::path absoluteOrEmpty(const char* value) {
    // No path may be built from a null pointer, which stands for an unset variable.
    if (value == nullptr) {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path playerConfigFolder(const char* xdgConfigHome, const char* home) {
    const std::filesystem::path config = absoluteOrEmpty(xdgConfigHome);
    if (!config.empty()) {
        return config / "mecanografia";
    }
    const std::filesystem::path homeFolder = absoluteOrEmpty(home);
    if (homeFolder.empty()) {
        return {};
    }
    return homeFolder / ".config" / "mecanografia";
}

std::string ConfigFileChoice::load() {
    std::error_code error;
    // Only a regular file is measured and opened, so a FIFO cannot block the game. 64 bytes pass,
    // 65 do not.
    if (file_.empty() || !std::filesystem::is_regular_file(file_, error) ||
        std::filesystem::file_size(file_, error) > kLongestChoice || error) {
        return "";
    }
    std::ifstream in(file_, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return in.bad() ? "" : text;
}

void ConfigFileChoice::save(std::string_view text) {
    if (file_.empty()) {
        return;
    }
    std::error_code error;
    // A failure stays in error and so prevents the rename below.
    std::filesystem::create_directories(file_.parent_path(), error);
    const std::filesystem::path fresh = file_.string() + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes out buffered bytes so that a full disk shows in the test below.
        out.flush();
        if (!out) {
            error = std::make_error_code(std::errc::io_error);
        }
    }
    if (!error) {
        std::filesystem::rename(fresh, file_, error);
    }
    if (error) {
        // Reuses error, so the original cause is lost from here on.
        std::filesystem::remove(fresh, error);
        std::fprintf(stderr, "mecanografia: %s\n",
                     translated("the choice could not be kept in %s", {file_.string()}).c_str());
    }
}

}  // namespace platform
