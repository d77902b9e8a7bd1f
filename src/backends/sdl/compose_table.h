#pragma once
// The compose sequences of the desktop's default table whose result the game can take, made at
// build time (tools/compose_table.cpp); empty when the build found no table.

namespace platform::sdl {

extern const char kComposeTable[];

}  // namespace platform::sdl
