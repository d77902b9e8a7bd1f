/*
 * Writes a picture of palette indices as a PNG file, through the libpng functions that
 * pngLibrary() loads. The pixels are checked first and the library second, so a failure of either
 * leaves an existing file untouched. libpng's own errors come back by longjmp and leave here as
 * exceptions, as the other failures do.
 */
#include "backends/png/png_writer.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "backends/png/png_library.h"
#include "platform/palette.h"

namespace platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Where libpng's error jumps back to, with its message.
struct PngFailure {
    std::string message;
    std::jmp_buf jump;
};

// libpng requires that an error handler does not return. The error pointer is the PngFailure given
// to createWriteStruct, and the message is stored before the jump.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(pngLibrary()->getErrorPtr(png));
    failure->message = message;
    std::longjmp(failure->jump, 1);
}

// Given to libpng so that it does not print its warnings to stderr, as it does by default.
void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

void writePalettePng(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& pixels) {
    // One byte a pixel: a 320 x 200 picture needs exactly 64000. The sizes are widened before
    // multiplying, so the product is not worked out in int.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("the pixels do not fill a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " picture");
    }
    const PngLibrary* library = pngLibrary();
    if (library == nullptr) {
        throw std::runtime_error("cannot write " + file.string() + ": libpng is not installed");
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    PngFailure failure;
    png_structp png =
        library->createWriteStruct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    png_infop info = png ? library->createInfoStruct(png) : nullptr;
    if (!info) {
        library->destroyWriteStruct(&png, nullptr);
        throw std::runtime_error("cannot write " + file.string() + ": out of memory");
    }
    // libpng reports errors by jumping back here; nothing with a destructor is made below.
    if (setjmp(failure.jump)) {
        library->destroyWriteStruct(&png, &info);
        throw std::runtime_error("cannot write " + file.string() + ": " + failure.message);
    }
    library->initIo(png, out.get());
    // Four bits a pixel hold the indices 0 to 15; a row of 320 pixels packs into 160 bytes.
    library->setIhdr(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
    png_color palette[kVgaPalette.size()];
    for (std::size_t index = 0; index < kVgaPalette.size(); ++index) {
        palette[index] = {kVgaPalette[index].red, kVgaPalette[index].green,
                          kVgaPalette[index].blue};
    }
    library->setPlte(png, info, palette, static_cast<int>(kVgaPalette.size()));
    library->writeInfo(png, info);
    library->setPacking(png);  // rows are handed over one byte a pixel
    for (int y = 0; y < height; ++y) {
        library->writeRow(png, pixels.data() + static_cast<std::size_t>(y) * width);
    }
    library->writeEnd(png, nullptr);
    library->destroyWriteStruct(&png, &info);
    // Pushes out the buffered bytes while a failure can still be reported, since FileCloser
    // ignores the result of fclose.
    if (std::fflush(out.get()) != 0) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace platform
