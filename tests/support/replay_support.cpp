/*
 * Runs replay scripts, in this process through replayGame or as the separate replay program, and
 * reads back what they leave. For the program, runReplayBinary puts the script in a file and
 * passes its path to runReplayBinaryWithArguments, which waits for the child before gathering its
 * results. readPalettePng gives a picture as one palette index per pixel.
 */
#include "support/replay_support.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "support/child_program.h"
#include "support/game_run.h"
#include "support/read_file.h"

namespace test_support {

platform::headless::ReplayResult runScript(std::string_view scriptText,
                                           const std::filesystem::path& folder,
                                           bool writeShotFiles) {
    return test_support::replayGame(platform::headless::parseScript(scriptText),
                                    {.folder = folder, .writeShotFiles = writeShotFiles});
}

BinaryRun runReplayBinaryWithArguments(const std::vector<std::string>& arguments,
                                       const std::filesystem::path& folder) {
    // The error output has a folder of its own, so that it does not turn up among the files listed
    // from the run's folder.
    const TempFolder tool;
    BinaryRun run;
    std::vector<std::string> words{REPLAY_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // wait() returns once the child has ended, so the reads below find its finished output. The
    // status is 127 when the program cannot be started and -1 when a signal ended it.
    run.exitStatus = ChildProgram({.arguments = words,
                                   .environment = {},
                                   .folder = folder,
                                   .outputFile = {},
                                   .errorFile = tool.path() / "stderr.txt"})
                         .wait();
    run.standardError = tool.read("stderr.txt");
    run.files = filesIn(folder);
    return run;
}

BinaryRun runReplayBinary(std::string_view scriptText, const std::filesystem::path& folder) {
    const TempFolder tool;
    tool.write("script.txt", scriptText);
    const std::filesystem::path script = tool.path() / "script.txt";
    const std::filesystem::path log = tool.path() / "replay.log";
    BinaryRun run = runReplayBinaryWithArguments({script.string(), "--log", log.string()}, folder);
    run.log = tool.read("replay.log");
    return run;
}

PalettePicture readPalettePng(const std::filesystem::path& file) {
    PalettePicture picture;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                             std::fclose);
    if (!in) {
        ADD_FAILURE() << "cannot open " << file;
        return picture;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to here, so this branch frees its structures and
    // returns a fresh, empty picture.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << file << " is not a PNG file libpng can read";
        return {};
    }
    png_init_io(png, in.get());
    // This transform unpacks small pixels to a byte each: 8 pixels of 4 bits grow from 4 bytes to
    // 8. The copy below relies on it when it takes width bytes from a row.
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        ADD_FAILURE() << file << " is not an indexed PNG";
    } else {
        picture.width = static_cast<int>(png_get_image_width(png, info));
        picture.height = static_cast<int>(png_get_image_height(png, info));
        png_bytepp rows = png_get_rows(png, info);
        for (int y = 0; y < picture.height; ++y) {
            picture.pixels.insert(picture.pixels.end(), rows[y], rows[y] + picture.width);
        }
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        for (int index = 0; index < count; ++index) {
            picture.palette.push_back(
                {colours[index].red, colours[index].green, colours[index].blue});
        }
    }
    // The rows and the palette belong to these structures, so they are copied into the picture
    // before this call.
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

std::string shippedFile(const std::string& name) {
    return test_support::readFile(std::filesystem::path(SOURCE_DIR) / "data" / name);
}

}  // namespace test_support
