#pragma once
// A program run to its end beside the test, with its output kept.

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_program.h"

namespace test_support {

struct CommandResult {
    int status = -1;  // -1 when it did not end normally
    std::string out;
    std::string err;
};

// Runs a program (looked up on PATH) with these changes to its environment, with no display,
// in the folder when one is given, until it ends.
CommandResult runCommand(const std::vector<std::string>& arguments,
                         const std::vector<EnvironmentChange>& environment = {},
                         const std::filesystem::path& folder = {});

}  // namespace test_support
