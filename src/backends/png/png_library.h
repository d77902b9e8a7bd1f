#pragma once
// libpng, loaded when the first picture is written rather than with the program: the window
// writes one only when the player asks for a screenshot, and libpng and zlib would otherwise
// be mapped and linked at every start for it.

#include <png.h>

namespace platform {

struct PngLibrary {
    decltype(&png_create_write_struct) createWriteStruct;
    decltype(&png_create_info_struct) createInfoStruct;
    decltype(&png_destroy_write_struct) destroyWriteStruct;
    decltype(&png_get_error_ptr) getErrorPtr;
    decltype(&png_init_io) initIo;
    decltype(&png_set_IHDR) setIhdr;
    decltype(&png_set_PLTE) setPlte;
    decltype(&png_write_info) writeInfo;
    decltype(&png_set_packing) setPacking;
    decltype(&png_write_row) writeRow;
    decltype(&png_write_end) writeEnd;
};

// The library's functions, loaded on the first call and kept for the rest of the run; none
// when the library is not installed or lacks one of them.
const PngLibrary* pngLibrary();

}  // namespace platform
