#pragma once
// The game's window: presents the screen's framebuffer at 4:3, scaled with nearest-neighbour
// sampling, with black bars where the window's shape differs.

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace platform::sdl {

class SdlVideo {
  public:
    // Opens the window. Throws WindowError when it cannot; SDL's video must be initialised.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Shows the screen's picture when it is one not yet shown (or the window needs a redraw),
    // at most once per display frame; never waits for the display.
    void presentIfChanged(const ScreenDevice& screen);
    // The window was uncovered or resized: the next presentation draws it again.
    void invalidate() { stale_ = true; }

  private:
    void fitTexture(int width, int height);
    void uploadPicture(const ScreenDevice& screen);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::array<std::uint32_t, 16> argbOfColour_{};
    bool stale_ = true;
    std::uint64_t presentedGeneration_ = 0;
    std::uint64_t framePeriodTicks_ = 0;  // of the performance counter
    std::uint64_t lastPresentTicks_ = 0;
};

}  // namespace platform::sdl
