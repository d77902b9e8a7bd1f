#pragma once
// The whole platform of the window: its keyboard, its speaker and its clock (SdlBackend), the
// files on disk and the terminal the program was started from. The window's program wires the
// game to it.

#include "backends/posix/disk_files.h"
#include "backends/sdl/sdl_backend.h"
#include "platform/platform.h"

namespace platform::sdl {

class SdlPlatform {
  public:
    // Opens the window, with the clock's time of day read as it opens and the files in the
    // current folder. Throws WindowError when it cannot.
    SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    platform::Platform& platform() { return platform_; }
    platform::ScreenDevice& screen() { return screen_; }
    SdlBackend& backend() { return backend_; }
    // The folder of the files may be changed until the game starts.
    platform::DiskFileStore& fileStore() { return fileStore_; }

  private:
    platform::ScreenDevice screen_;
    SdlBackend backend_{screen_};
    platform::InputDevice input_{backend_};
    platform::SoundDevice sound_{backend_, nullptr};
    platform::Clock clock_;
    platform::RandomSource random_;
    platform::DiskFileStore fileStore_;
    platform::FileService files_{fileStore_};
    platform::StandardTerminal terminal_;
    platform::Shell shell_{terminal_, nullptr};
    platform::Platform platform_{screen_, input_, sound_, clock_, random_, files_, shell_};
};

}  // namespace platform::sdl
