/*
 * Opens libpng while the program runs and gathers the functions for writing a picture into one
 * table. The first call to pngLibrary runs load, and later calls return that same result, even
 * when it was null. Callers must check for null before they use the table.
 */
#include "platform/shared/png_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The name under which the libpng of the headers built against is installed.
static_assert(PNG_LIBPNG_VER_SONUM == 16, "the library's name below follows the headers");
constexpr const char* kLibraryName = "libpng16.so.16";

// The field's declared type decides the cast, so a wrong signature there would still compile and
// go wrong only when called.
template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

const PngLibrary* load() {
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    static PngLibrary functions;
    // The first missing name ends the chain, so a partly filled table is never handed out.
    if (find(library, "png_create_write_struct", functions.createWriteStruct) &&
        find(library, "png_create_info_struct", functions.createInfoStruct) &&
        find(library, "png_destroy_write_struct", functions.destroyWriteStruct) &&
        find(library, "png_get_error_ptr", functions.getErrorPtr) &&
        find(library, "png_init_io", functions.initIo) &&
        find(library, "png_set_IHDR", functions.setIhdr) &&
        find(library, "png_set_PLTE", functions.setPlte) &&
        find(library, "png_write_info", functions.writeInfo) &&
        find(library, "png_set_packing", functions.setPacking) &&
        find(library, "png_write_row", functions.writeRow) &&
        find(library, "png_write_end", functions.writeEnd)) {
        return &functions;
    }
    ::dlclose(library);
    return nullptr;
}

}  // namespace

const PngLibrary* pngLibrary() {
    static const PngLibrary* const loaded = load();
    return loaded;
}

}  // namespace platform
