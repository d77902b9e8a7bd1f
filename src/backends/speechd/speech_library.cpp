/*
 * Binds the speech library's functions by name into one table shared by the whole process.
 */
#include "backends/speechd/speech_library.h"

#include "backends/common/loaded_library.h"

namespace platform::speechd {

const SpeechLibrary* speechLibrary() {
    using platform::LibraryFunction;
    // Both statics are set up once, even with several threads calling. A failed load is remembered
    // too: later calls return the same null without trying again.
    static SpeechLibrary functions;
    // The name under which Debian's libspeechd2 installs it.
    static const SpeechLibrary* const loaded = platform::loadLibrary(
        "libspeechd.so.2", functions, LibraryFunction{"spd_open2", &SpeechLibrary::open2},
        LibraryFunction{"spd_set_language", &SpeechLibrary::setLanguage},
        LibraryFunction{"spd_say", &SpeechLibrary::say},
        LibraryFunction{"spd_cancel", &SpeechLibrary::cancel},
        LibraryFunction{"spd_close", &SpeechLibrary::close});
    return loaded;
}

}  // namespace platform::speechd
