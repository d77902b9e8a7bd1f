#pragma once
// A file store in memory that can be made to fail, and the headless machine of the replays
// (scripted keys, virtual clock, shots) over a script's text and a file store the test chooses.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backends/headless/headless_platform.h"
#include "platform/fatal.h"
#include "platform/files.h"

namespace test_support {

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

}  // namespace test_support
