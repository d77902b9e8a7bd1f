#pragma once
// Helpers for tests that run whole games: a script run in this process on the headless machine,
// a run of the real mecanografia-replay binary, a reader for the PNG files its shots write, and
// a fixture with a game folder of its own. They report through GoogleTest, so they are built
// with the tests only.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/replay.h"
#include "platform/palette.h"
#include "support/temp_folder.h"

namespace test_support {

// Parses the script and runs it in this process, with the folder as the game's current folder.
platform::headless::ReplayResult runScript(std::string_view scriptText,
                                           const std::filesystem::path& folder,
                                           bool writeShotFiles = true);

struct BinaryRun {
    int exitStatus = -1;  // -1 when the binary did not end normally
    std::string standardError;
    std::string log;                           // what --log wrote
    std::map<std::string, std::string> files;  // the game folder after the run, by name
};

// Runs mecanografia-replay on the script with --log, in the folder. The script and the log are
// kept elsewhere, so the folder holds only what the game and its shots left there.
BinaryRun runReplayBinary(std::string_view scriptText, const std::filesystem::path& folder);

// Runs mecanografia-replay with exactly these arguments, in the folder.
BinaryRun runReplayBinaryWithArguments(const std::vector<std::string>& arguments,
                                       const std::filesystem::path& folder);

// A PNG file as palette indices, with its palette.
struct PalettePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<platform::Rgb> palette;
    int pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads an indexed PNG; fails the current test (and returns an empty picture) when it cannot.
PalettePicture readPalettePng(const std::filesystem::path& file);

// A file of the repository as it ships, such as "res.dat".
std::string shippedFile(const std::string& name);

// A fixture with a fresh game folder for every test.
class ReplayTest : public ::testing::Test {
  protected:
    platform::headless::ReplayResult runScript(std::string_view scriptText,
                                               bool writeShotFiles = true) {
        return test_support::runScript(scriptText, folder.path(), writeShotFiles);
    }
    BinaryRun runBinary(std::string_view scriptText) {
        return runReplayBinary(scriptText, folder.path());
    }

    TempFolder folder;
};

}  // namespace test_support
