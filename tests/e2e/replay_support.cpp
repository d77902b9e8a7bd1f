/*
 * Runs a replay script either inside the test process or through the replay binary as a child
 * process, and collects what the run leaves for the tests to check. The caller's folder is the
 * child's working directory, while the script, log and captured standard error live in a second
 * temporary folder, so they stay out of the collected files. Both folders of this kind are deleted
 * with their objects, so results are read into memory first. The PNG reader turns a saved picture
 * back into palette indices and colours.
 */
#include "replay_support.h"
#include "support/game_run.h"

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace e2e {

namespace {

// A file that is missing or cannot be opened gives an empty string, just as an empty file does.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Looks at the top level only: subfolders and their contents are left out, and the keys are bare
// file names.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = readBytes(entry.path());
        }
    }
    return files;
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mecanografia-XXXXXX").string();
    // mkdtemp replaces the six X's inside the string itself, so afterwards the pattern holds the
    // real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing first brings out errors still hidden in the buffer; a failed open is caught here
    // too.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + (path_ / name).string());
    }
}

std::string TempFolder::read(const std::string& name) const {
    return readBytes(path_ / name);
}

std::map<std::string, std::string> TempFolder::files() const {
    return filesIn(path_);
}

platform::headless::ReplayResult runScript(std::string_view scriptText,
                                           const std::filesystem::path& folder,
                                           bool writeShotFiles) {
    return test_support::replayGame(platform::headless::parseScript(scriptText),
                                    {.folder = folder, .writeShotFiles = writeShotFiles});
}

namespace {

// Runs the binary in the folder with its standard error going to a file; returns its status.
int runInFolder(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                const std::filesystem::path& errorFile) {
    std::vector<std::string> words{REPLAY_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, which must not change or grow until the child
    // has used them; execv needs the closing null.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const std::string folderName = folder.string();
    const std::string errorName = errorFile.string();

    // Strings and argument list are built before the fork, so the child makes only system calls.
    // It exits with 126 if its setup fails and 127 if the binary cannot be started.
    const pid_t child = ::fork();
    if (child == 0) {
        const int error = ::open(errorName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nothing = ::open("/dev/null", O_WRONLY);
        if (error < 0 || nothing < 0 || ::dup2(error, STDERR_FILENO) < 0 ||
            ::dup2(nothing, STDOUT_FILENO) < 0 || ::chdir(folderName.c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (child < 0) {
        return -1;
    }
    int status = 0;
    // A child ended by a signal has no exit status and gives -1, as does a failed fork or wait.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace

BinaryRun runReplayBinaryWithArguments(const std::vector<std::string>& arguments,
                                       const std::filesystem::path& folder) {
    const TempFolder tool;
    BinaryRun run;
    run.exitStatus = runInFolder(arguments, folder, tool.path() / "stderr.txt");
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
    // Must happen before tool goes out of scope and deletes its folder; a run that wrote no log
    // leaves this empty.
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
    // libpng reports errors by jumping back here, so a damaged file ends in this branch with an
    // empty picture.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << file << " is not a PNG file libpng can read";
        return {};
    }
    png_init_io(png, in.get());
    // Packing spreads small pixels to one byte each: at four bits a pixel, a 320-pixel row grows
    // from 160 bytes to 320, so the row copy below can count bytes as pixels.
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
    // The rows and palette belong to libpng's structures, so they are copied before this call
    // frees them.
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

std::string shippedFile(const std::string& name) {
    // Read from the source tree, so the test's working directory doesn't matter.
    std::ifstream in(std::filesystem::path(SOURCE_DIR) / "data" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace e2e
