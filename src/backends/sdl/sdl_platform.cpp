/*
 * Seeds the game clock with local time.
 */
#include "backends/sdl/sdl_platform.h"

namespace platform::sdl {

// Member order constructs backend_ before clock_ uses it.
SdlPlatform::SdlPlatform() : clock_(backend_, platform::localSecondsSinceMidnight()) {}

}  // namespace platform::sdl
