#pragma once
// speech-dispatcher's client library, loaded when the voice first has something to say rather
// than with the program. It brings GLib and its own dependencies along, whose start-up work and
// memory a player who never turns the voice on need not pay for.

#include <libspeechd.h>

namespace platform::speechd {

struct SpeechLibrary {
    decltype(&spd_open2) open2;
    decltype(&spd_set_language) setLanguage;
    decltype(&spd_say) say;
    decltype(&spd_cancel) cancel;
    decltype(&spd_close) close;
};

// The library's functions, loaded on the first call and kept for the rest of the run; none
// when the library is not installed or lacks one of them.
const SpeechLibrary* speechLibrary();

}  // namespace platform::speechd
