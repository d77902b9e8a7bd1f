/*
 * Loads libpng while the program runs and gathers the functions needed to write a picture into one
 * table of pointers, which callers share.
 */
#include "backends/png/png_library.h"

#include "backends/common/loaded_library.h"

namespace platform {

const PngLibrary* pngLibrary() {
    // The name under which the libpng of the headers built against is installed.
    static_assert(PNG_LIBPNG_VER_SONUM == 16, "the library's name below follows the headers");
    // Each entry below pairs a libpng function's name with the member for its address, so a
    // function added to the struct needs an entry here too.
    static PngLibrary functions;
    // Initialised once, on the first call. A null result is kept as well, so a failed load is not
    // tried again.
    static const PngLibrary* const loaded =
        loadLibrary("libpng16.so.16", functions,
                    LibraryFunction{"png_create_write_struct", &PngLibrary::createWriteStruct},
                    LibraryFunction{"png_create_info_struct", &PngLibrary::createInfoStruct},
                    LibraryFunction{"png_destroy_write_struct", &PngLibrary::destroyWriteStruct},
                    LibraryFunction{"png_get_error_ptr", &PngLibrary::getErrorPtr},
                    LibraryFunction{"png_init_io", &PngLibrary::initIo},
                    LibraryFunction{"png_set_IHDR", &PngLibrary::setIhdr},
                    LibraryFunction{"png_set_PLTE", &PngLibrary::setPlte},
                    LibraryFunction{"png_write_info", &PngLibrary::writeInfo},
                    LibraryFunction{"png_set_packing", &PngLibrary::setPacking},
                    LibraryFunction{"png_write_row", &PngLibrary::writeRow},
                    LibraryFunction{"png_write_end", &PngLibrary::writeEnd});
    return loaded;
}

}  // namespace platform
