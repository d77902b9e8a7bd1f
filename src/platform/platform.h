#pragma once
// The services the game takes from the machine, passed by reference to every operation.

#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/sound.h"

namespace platform {

struct Platform {
    ScreenDevice& screen;
    InputDevice& input;
    SoundDevice& sound;
    Clock& clock;
    RandomSource& random;
    FileService& files;
    Shell& shell;
};

}  // namespace platform
