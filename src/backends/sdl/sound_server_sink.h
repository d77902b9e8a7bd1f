#pragma once
// Asks the PulseAudio server, before a stream is opened on it, whether it has anywhere to play:
// a server with no output at all makes SDL's open of a stream fail badly.

struct pa_server_info;

namespace platform::sdl {

// Whether the server's answer names an output to play on.
bool namesAnOutput(const pa_server_info* info);

// False only when the server answered, within a bound, that it has no output; true when it has
// one or cannot be asked (SDL's own open then says what is wrong).
bool soundServerHasOutput();

}  // namespace platform::sdl
