#pragma once
// The game's window: presents the screen's framebuffer at 4:3, scaled with nearest-neighbour
// sampling, with black bars where the window's shape differs, in a window or fullscreen at the
// desktop's own resolution.
//
// SDL's software renderer draws it: the picture is small, and the software renderer needs no
// graphics driver, which would hold tens of megabytes and a thread per processor core for it.
// Where the window system gives no window surface to draw on, SDL's own choice is taken. The
// SDL_RENDER_DRIVER environment variable overrides both, as it does for any SDL program.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/screen.h"
#include "platform/shared/frame_conversion.h"

namespace platform::sdl {

class SdlVideo {
  public:
    // Opens the window. Throws WindowError when it cannot; SDL's video must be initialised.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Shows the screen's picture when it is one not yet shown (or the window needs a redraw),
    // at most once per display frame; never waits for the display. True when it presented.
    // Ends the program with ProgramExit and the fatal error status, after saying why on
    // standard error, when the picture cannot be made for a new screen mode.
    bool presentIfChanged(const ScreenDevice& screen);
    // How long until the picture not yet shown may be presented: 0 when it may be now, a very
    // long time when every picture has been shown.
    double secondsUntilPresent(const ScreenDevice& screen) const;
    // The window was uncovered or resized: the next presentation draws it again.
    void invalidate() { stale_ = true; }
    // Between the window and fullscreen at the desktop's own resolution; no change of video mode.
    void toggleFullscreen();
    // Gives the window this icon, size x size palette indices; the window system scales it.
    void setIcon(int size, const std::vector<std::uint8_t>& pixels);
    // Where the window system's events arrive when it is X11, else -1.
    int eventDescriptor() const;

  private:
    bool waitsForPresent(const ScreenDevice& screen) const;
    void fitTexture(int width, int height);
    void uploadPicture(const ScreenDevice& screen);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    PackedPalette argbOfColour_ = argbPalette();
    bool stale_ = true;
    std::uint64_t presentedGeneration_ = 0;
    double counterFrequency_ = 1;
    std::uint64_t framePeriodTicks_ = 0;  // of the performance counter
    std::uint64_t lastPresentTicks_ = 0;
};

}  // namespace platform::sdl
