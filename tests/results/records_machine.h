#pragma once
// One operation of the records run on its own against a replay script: the virtual PC of the
// replays (scripted keys, virtual clock, shots) around a file store that the test chooses.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace records_test {

// The headless platform over a script's text.
class ScriptedPlatform : public platform::headless::HeadlessPlatform {
  public:
    ScriptedPlatform(std::string_view scriptText, platform::FileStore& store)
        : HeadlessPlatform(platform::headless::parseScript(scriptText), store) {}

    const std::vector<platform::headless::Shot>& shots() const { return machine().shots(); }
};

// Files in memory, whose reading or writing can be made to fail as a disk's can.
class MemoryFileStore : public platform::FileStore {
  public:
    ReadResult read(const std::string& name) override {
        if (readFailure) {
            return {ReadStatus::Failed, {}, *readFailure};
        }
        const auto file = files.find(name);
        if (file == files.end()) {
            return {ReadStatus::NotFound, {}, "No such file or directory"};
        }
        return {ReadStatus::Ok, file->second, {}};
    }
    void replace(const std::string& name, std::string_view bytes) override {
        if (replaceFailure) {
            throw platform::FatalError(name + ": " + *replaceFailure);
        }
        files[name] = std::string(bytes);
        ++replacements;
    }
    void append(const std::string& name, std::string_view bytes) override {
        if (replaceFailure) {
            throw platform::FatalError(name + ": " + *replaceFailure);
        }
        files[name].append(bytes);
    }
    ReadResult readEnd(const std::string& name, std::size_t maxBytes) override {
        ReadResult result = read(name);
        if (result.bytes.size() > maxBytes) {
            result.bytes.erase(0, result.bytes.size() - maxBytes);
        }
        return result;
    }

    std::map<std::string, std::string> files;
    std::optional<std::string> readFailure;     // the system's message when reading fails
    std::optional<std::string> replaceFailure;  // the system's message when writing fails
    int replacements = 0;
};

// `length` characters of a text row from a 1-based column, as the shot's text grid holds them.
inline std::string textAt(const platform::headless::Shot& shot, int row, int column,
                          std::size_t length) {
    return shot.rows.at(static_cast<std::size_t>(row - 1))
        .substr(static_cast<std::size_t>(column - 1), length);
}

// The colours of the lit pixels of a text cell: one colour for a printed character, none for a
// blank cell on a black screen.
inline std::set<int> inkColours(const platform::headless::Shot& shot, int row, int column) {
    const int cellWidth = 8;
    const int cellHeight = shot.mode == platform::ScreenMode::Mode12 ? 16 : 8;
    std::set<int> colours;
    for (int y = (row - 1) * cellHeight; y < row * cellHeight; ++y) {
        for (int x = (column - 1) * cellWidth; x < column * cellWidth; ++x) {
            if (shot.pixel(x, y) != 0) {
                colours.insert(shot.pixel(x, y));
            }
        }
    }
    return colours;
}

// The colours of every lit pixel of a stretch of cells of one row.
inline std::set<int> inkColours(const platform::headless::Shot& shot, int row, int column,
                                std::size_t length) {
    std::set<int> colours;
    for (std::size_t offset = 0; offset < length; ++offset) {
        const auto cell = inkColours(shot, row, column + static_cast<int>(offset));
        colours.insert(cell.begin(), cell.end());
    }
    return colours;
}

}  // namespace records_test
