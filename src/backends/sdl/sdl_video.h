#pragma once
// The game's window: presents the screen's framebuffer at 4:3, scaled with nearest-neighbour
// sampling, with black bars where the window's shape differs, in a window or fullscreen at the
// desktop's own resolution.
//
// The picture is written straight into the window's own surface, which on X11 the X server
// shares with the game, and only the rectangles of the screen that changed are converted,
// scaled and sent: a key lit is a few thousand pixels, not the whole window. No renderer and no
// graphics driver is used on X11: the picture is small, and a graphics driver would hold tens
// of megabytes and a thread per processor core for it. Where the window system gives no surface
// of its own (Wayland), SDL makes one over a renderer of its choice, which the SDL_RENDER_DRIVER
// environment variable chooses as it does for any SDL program.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backends/sdl/picture_scaler.h"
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
    // at most once per display frame; never waits for the display. True when it presented.
    // Ends the program with ProgramExit and the fatal error status, after saying why on
    // standard error, when the window has no surface to draw on. A new picture that changed
    // no pixel is not presented.
    bool presentIfChanged(const ScreenDevice& screen);
    // How long until the picture not yet shown may be presented: 0 when it may be now, a very
    // long time when every picture has been shown.
    double secondsUntilPresent(const ScreenDevice& screen) const;
    // The window was uncovered, resized or made fullscreen: the next presentation draws all of
    // it again.
    void invalidate() { stale_ = true; }
    // Between the window and fullscreen at the desktop's own resolution; no change of video mode.
    void toggleFullscreen();
    // Gives the window this icon, size x size palette indices; the window system scales it.
    void setIcon(int size, const std::vector<std::uint8_t>& pixels);
    // Where the window system's events arrive when it is X11, else -1.
    int eventDescriptor() const;
    // Whether, on X11, events wait that SDL has not fetched.
    bool eventsWaiting() const;

  private:
    bool waitsForPresent(const ScreenDevice& screen) const;
    SDL_Surface* windowSurface();
    // The whole window: the picture and the black bars around it.
    void drawWhole(SDL_Surface& surface, const ScreenDevice& screen);
    // Only what changed since the last presentation; false when nothing did.
    bool drawChanges(SDL_Surface& surface, const ScreenDevice& screen);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's, as last presented to
    std::uint32_t colours_[16] = {};  // in the surface's pixel format
    PictureScaler scaler_;
    std::vector<ScreenRect> changes_;
    std::vector<SDL_Rect> sent_;
    bool stale_ = true;
    std::uint64_t presentedGeneration_ = 0;
    double counterFrequency_ = 1;
    std::uint64_t framePeriodTicks_ = 0;  // of the performance counter
    std::uint64_t lastPresentTicks_ = 0;
};

}  // namespace platform::sdl
