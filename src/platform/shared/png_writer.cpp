/*
 * Writes one picture of palette indexes, a byte a pixel, to a PNG file with the VGA palette. The
 * size is checked first, then the file is opened, and libpng writes header, palette and rows in
 * that order. A libpng error passes through onPngError, which keeps the message and jumps back
 * into writePalettePng, where it becomes an exception.
 */
#include "platform/shared/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/palette.h"

namespace platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng requires that an error handler never returns, hence the jump to the setjmp point.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

void writePalettePng(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& pixels) {
    // Checked before the file is opened, because opening for writing empties a file already there.
    // The product is taken in size_t, since 50000 x 50000 would overflow a 32-bit int.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("the pixels do not fill a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " picture");
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    std::string error;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write " + file.string() + ": out of memory");
    }
    // libpng reports errors by jumping back here; nothing with a destructor is made below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + file.string() + ": " + error);
    }
    png_init_io(png, out.get());
    // Four bits a pixel allow indexes 0 to 15 and put two pixels in a byte: a row of 320 takes 160
    // bytes before compression.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[kVgaPalette.size()];
    for (std::size_t index = 0; index < kVgaPalette.size(); ++index) {
        palette[index] = {kVgaPalette[index].red, kVgaPalette[index].green,
                          kVgaPalette[index].blue};
    }
    png_set_PLTE(png, info, palette, static_cast<int>(kVgaPalette.size()));
    png_write_info(png, info);
    png_set_packing(png);  // rows are handed over one byte a pixel
    for (int y = 0; y < height; ++y) {
        png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * width);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk only now, and FileCloser ignores what fclose
    // returns.
    if (std::fflush(out.get()) != 0) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace platform
