/*
 * Runs a child program with its output and errors sent to files in a temporary folder, then reads
 * both back into the result once the wait is over.
 */
#include "support/run_command.h"

#include <chrono>

#include "support/read_file.h"
#include "support/temp_folder.h"

namespace test_support {

namespace fs = std::filesystem;

// Long enough for a whole package build on a busy machine.
constexpr auto kCommandTimeout = std::chrono::minutes(10);

CommandResult runCommand(const std::vector<std::string>& arguments,
                         const std::vector<EnvironmentChange>& environment,
                         const fs::path& folder) {
    const TempFolder output;
    const fs::path out = output.path() / "out";
    const fs::path err = output.path() / "err";
    std::vector<EnvironmentChange> changes = {
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"ASAN_OPTIONS", "detect_leaks=0"},
    };
    // The caller's changes go after the defaults, so that a test can set DISPLAY or ASAN_OPTIONS
    // itself.
    changes.insert(changes.end(), environment.begin(), environment.end());
    // Declared after the output folder, so it is destroyed before the folder that holds its files.
    ChildProgram program({.arguments = arguments,
                          .environment = changes,
                          .folder = folder,
                          .outputFile = out,
                          .errorFile = err});
    CommandResult result;
    // Running out of time also gives -1, with whatever was written so far.
    result.status = program.waitForExit(kCommandTimeout).value_or(-1);
    result.out = readFile(out);
    result.err = readFile(err);
    return result;
}

}  // namespace test_support
