#include "platform/speechd/speech_library.h"

#include <dlfcn.h>

namespace platform::speechd {

namespace {

// The name under which Debian's libspeechd2 installs the library.
constexpr const char* kLibraryName = "libspeechd.so.2";

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

const SpeechLibrary* load() {
    // Never closed: the connection's callbacks and threads live in it until the end.
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    static SpeechLibrary functions;
    if (find(library, "spd_open2", functions.open2) &&
        find(library, "spd_set_language", functions.setLanguage) &&
        find(library, "spd_say", functions.say) && find(library, "spd_cancel", functions.cancel) &&
        find(library, "spd_close", functions.close)) {
        return &functions;
    }
    ::dlclose(library);
    return nullptr;
}

}  // namespace

const SpeechLibrary* speechLibrary() {
    static const SpeechLibrary* const loaded = load();
    return loaded;
}

}  // namespace platform::speechd
