#include "backends/posix/score_folder.h"
#include "backends/posix/disk_files.h"

#include <string>
#include <string_view>
#include <system_error>

#include "backends/posix/system_reason.h"
#include "platform/fatal.h"
#include "platform/files.h"

namespace platform {

namespace {

constexpr char kFileName[] = "res.dat";
constexpr char kGameFolder[] = "mecanografia";

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// The table installed with the game, or the fatal stop that names it.
std::string installedBytes(const std::filesystem::path& installedTable) {
    DiskFileStore installed(installedTable.parent_path());
    const FileStore::ReadResult table = installed.read(installedTable.filename().string());
    if (table.status != FileStore::ReadStatus::Ok) {
        throw FatalError(
            installedTable.string() + ": " +
            (table.status == FileStore::ReadStatus::NotFound ? "File not found" : table.error));
    }
    return table.bytes;
}

// The folder and its parents, or the fatal stop that names it.
void makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw FatalError(folder.string() + ": " + systemReason(error.value()));
    }
}

}  // namespace

std::optional<ScoreFolder> scoreFolderFromSetting(const char* value,
                                                  const std::filesystem::path& currentFolder) {
    if (value == nullptr || *value == '\0') {
        // A folder that cannot be searched holds no table that the game could use.
        std::error_code error;
        const bool held = std::filesystem::exists(
            std::filesystem::symlink_status(currentFolder / kFileName, error));
        return held ? ScoreFolder::Current : ScoreFolder::PlayerData;
    }
    if (std::string_view(value) == kPlayerDataValue) {
        return ScoreFolder::PlayerData;
    }
    return std::nullopt;
}

std::filesystem::path playerDataFolder(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / kGameFolder;
    }
    if (!isAbsolute(home)) {
        throw FatalError(
            "no data folder for the scores: neither XDG_DATA_HOME nor HOME is an "
            "absolute path");
    }
    return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
}

void prepareScoreFolder(const std::filesystem::path& folder,
                        const std::filesystem::path& installedTable) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
        // The table is read first, so that nothing is made when there is none to copy.
        const std::string table = installedBytes(installedTable);
        makeFolder(folder);
        DiskFileStore(folder).replace(kFileName, table);
        return;
    }
    makeFolder(folder);
    const std::filesystem::path file = folder / kFileName;
    if (std::filesystem::equivalent(file, installedTable, error)) {
        throw FatalError(file.string() +
                         ": the table installed with the game, which is never "
                         "written; choose another XDG_DATA_HOME");
    }
    DiskFileStore scores(folder);
    if (scores.read(kFileName).status != FileStore::ReadStatus::NotFound) {
        // A file that is there but cannot be read stops the game when the table is shown.
        return;
    }
    scores.replace(kFileName, installedBytes(installedTable));
}

}  // namespace platform
