#pragma once
// The whole platform of the page: its canvas, keyboard, sound and clock (PageBackend), and the
// files in the browser's storage. The page's program wires the game to it.

#include <string>

#include "backends/page/page_backend.h"
#include "backends/page/page_storage.h"
#include "backends/web/web_file_store.h"
#include "platform/platform.h"

namespace platform::web {

class PagePlatform {
  public:
    // Starts taking the page's input, with the clock's time of day read then, and loads the
    // files kept in this folder of the browser's storage; the page says so when they cannot
    // be kept.
    explicit PagePlatform(std::string storageFolder);
    PagePlatform(const PagePlatform&) = delete;
    PagePlatform& operator=(const PagePlatform&) = delete;

    platform::Platform& platform() { return platform_; }
    platform::ScreenDevice& screen() { return screen_; }
    PageBackend& backend() { return backend_; }
    WebFileStore& fileStore() { return fileStore_; }

  private:
    platform::ScreenDevice screen_;
    PageBackend backend_{screen_};
    platform::InputDevice input_{backend_};
    platform::SoundDevice sound_{backend_, nullptr};
    platform::Clock clock_;
    platform::RandomSource random_;
    PageStorage storage_;
    WebFileStore fileStore_;
    platform::FileService files_{fileStore_};
    platform::Shell shell_{backend_, nullptr};
    platform::Platform platform_{screen_, input_, sound_, clock_, random_, files_, shell_};
};

}  // namespace platform::web
