#include "backends/png/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::writePalettePng;

// A failed write inside libpng comes back as an error with its reason, not as a crash or a
// file reported as written.
TEST(PngWriterTest, AWriteThatFailsInsideLibpngIsAnErrorWithItsReason) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    // Pixels that compress badly, so that libpng itself writes past the file's buffer.
    std::vector<std::uint8_t> pixels(640 * 480);
    unsigned state = 1;
    for (auto& pixel : pixels) {
        state = state * 1103515245 + 12345;
        pixel = static_cast<std::uint8_t>((state >> 16) % 16);
    }
    try {
        writePalettePng("/dev/full", 640, 480, pixels);
        FAIL() << "a full device took the picture";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "cannot write /dev/full: Write Error");
    }
}

TEST(PngWriterTest, PixelsThatDoNotFillThePictureAreRefused) {
    EXPECT_THROW(writePalettePng("/dev/null", 4, 2, std::vector<std::uint8_t>(7)),
                 std::invalid_argument);
    EXPECT_THROW(writePalettePng("/dev/null", 0, 0, {}), std::invalid_argument);
}

}  // namespace
