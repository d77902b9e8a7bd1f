#include "backends/sdl/sdl_video.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "backends/common/frame_conversion.h"
#include "backends/posix/translation.h"
#include "backends/sdl/picture_geometry.h"
#include "backends/sdl/window_error.h"
#include "backends/sdl/x11_connection.h"
#include "platform/fatal.h"
#include "platform/palette.h"
#include "platform/utf8.h"

namespace platform::sdl {

namespace {

// The window system takes the title in UTF-8, the encoding of the source.
constexpr const char* kTitle = "Curso de mecanografía";
constexpr int kDefaultRefreshHz = 60;
constexpr double kNothingToPresentSeconds = 1e9;

// UTF-8 text of Latin-1 characters only, such as the title, in Latin-1.
std::string latin1Of(std::string_view utf8) {
    std::string text;
    for (const char32_t code : decodeUtf8(utf8).value_or(U"")) {
        text += static_cast<char>(code);
    }
    return text;
}

// The text, translated, with SDL's reason for "%s".
WindowError windowError(const char* what) {
    return WindowError(translated(what, {SDL_GetError()}));
}

}  // namespace

SdlVideo::SdlVideo() {
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        // Else SDL would put the window's surface on the screen through a graphics driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Rect usable{0, 0, kPictureWidth, kPictureHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = initialWindowScale(usable.w, usable.h);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureWidth * scale, kPictureHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        throw windowError("cannot open the window: %s");
    }
    setLatin1WindowName(window_, latin1Of(kTitle));
    // Smaller, the 640 x 480 mode would lose whole rows of pixels, and its text would misread.
    SDL_SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);

    SDL_DisplayMode displayMode{};
    int refreshHz = kDefaultRefreshHz;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &displayMode) == 0 &&
        displayMode.refresh_rate > 0) {
        refreshHz = displayMode.refresh_rate;
    }
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    counterFrequency_ = static_cast<double>(frequency);
    framePeriodTicks_ = frequency / static_cast<std::uint64_t>(refreshHz);
}

SdlVideo::~SdlVideo() {
    SDL_DestroyWindow(window_);
}

// The window system replaces the surface when the window's size changes; SDL gives the new one.
SDL_Surface* SdlVideo::windowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        // Nothing more can be shown, not even the fatal error stop's message: the program
        // ends here, between two polls, so never in the middle of writing a file.
        std::fprintf(stderr, "mecanografia: %s\n",
                     translated("cannot draw in the window: %s", {SDL_GetError()}).c_str());
        throw ProgramExit{kFatalErrorStatus};
    }
    if (surface != surface_) {
        surface_ = surface;
        for (std::size_t colour = 0; colour < std::size(colours_); ++colour) {
            const Rgb rgb = kVgaPalette[colour];
            colours_[colour] = SDL_MapRGB(surface->format, rgb.red, rgb.green, rgb.blue);
        }
        stale_ = true;
    }
    return surface;
}

bool SdlVideo::waitsForPresent(const ScreenDevice& screen) const {
    return stale_ || screen.generation() != presentedGeneration_;
}

double SdlVideo::secondsUntilPresent(const ScreenDevice& screen) const {
    if (!waitsForPresent(screen)) {
        return kNothingToPresentSeconds;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t due = lastPresentTicks_ + framePeriodTicks_;
    return lastPresentTicks_ == 0 || now >= due
               ? 0
               : static_cast<double>(due - now) / counterFrequency_;
}

bool SdlVideo::presentIfChanged(const ScreenDevice& screen) {
    if (!waitsForPresent(screen)) {
        return false;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (lastPresentTicks_ != 0 && now - lastPresentTicks_ < framePeriodTicks_) {
        return false;
    }
    SDL_Surface& surface = *windowSurface();
    // In pixels, not in the window's points, so a high-DPI display gets a sharp picture.
    const PixelRect picture = pictureRect(surface.w, surface.h);
    if (!scaler_.fits(screen.width(), screen.height(), picture)) {
        scaler_.fit(screen.width(), screen.height(), picture);
        stale_ = true;
    }
    const bool locked = SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) == 0;
    bool presented = true;
    if (stale_) {
        drawWhole(surface, screen);
    } else {
        presented = drawChanges(surface, screen);
    }
    if (locked) {
        SDL_UnlockSurface(&surface);
    }
    presentedGeneration_ = screen.generation();
    if (presented) {
        lastPresentTicks_ = now;
    }
    return presented;
}

void SdlVideo::drawWhole(SDL_Surface& surface, const ScreenDevice& screen) {
    const PixelRect picture = pictureRect(surface.w, surface.h);
    // Every pixel of the window is drawn: the picture, then the black bars around it, which
    // costs less than clearing the whole window first.
    const SDL_Rect bars[] = {
        {0, 0, surface.w, picture.y},
        {0, picture.y + picture.height, surface.w, surface.h - picture.y - picture.height},
        {0, picture.y, picture.x, picture.height},
        {picture.x + picture.width, picture.y, surface.w - picture.x - picture.width,
         picture.height},
    };
    SDL_FillRects(&surface, bars, 4, SDL_MapRGB(surface.format, 0, 0, 0));
    scaler_.draw(
        screen, {0, 0, screen.width(), screen.height()}, colours_,
        {static_cast<std::uint8_t*>(surface.pixels), surface.pitch, surface.format->BytesPerPixel});
    if (SDL_UpdateWindowSurface(window_) == 0) {
        stale_ = false;
    }
}

bool SdlVideo::drawChanges(SDL_Surface& surface, const ScreenDevice& screen) {
    screen.changedSince(presentedGeneration_, changes_);
    sent_.clear();
    const PixelTarget target{static_cast<std::uint8_t*>(surface.pixels), surface.pitch,
                             surface.format->BytesPerPixel};
    for (const ScreenRect& change : changes_) {
        const PixelRect drawn = scaler_.draw(screen, change, colours_, target);
        if (drawn.width > 0 && drawn.height > 0) {
            sent_.push_back({drawn.x, drawn.y, drawn.width, drawn.height});
        }
    }
    if (sent_.empty()) {
        return false;
    }
    // A window that could not be updated is drawn whole next time.
    stale_ =
        SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size())) != 0;
    return true;
}

void SdlVideo::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        const std::string message =
            fullscreen ? translated("cannot switch back to the window: %s", {SDL_GetError()})
                       : translated("cannot switch to fullscreen: %s", {SDL_GetError()});
        std::fprintf(stderr, "mecanografia: %s\n", message.c_str());
    }
    invalidate();
}

void SdlVideo::setIcon(int size, const std::vector<std::uint8_t>& pixels) {
    if (size <= 0 || pixels.size() != static_cast<std::size_t>(size) * size) {
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) {
        return;  // the window keeps the window system's own icon
    }
    const PackedPalette iconColours = argbPalette();
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * icon->pitch);
        for (int x = 0; x < size; ++x) {
            row[x] = iconColours[pixels[static_cast<std::size_t>(y) * size + x] & 0x0F];
        }
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

int SdlVideo::eventDescriptor() const {
    return x11ConnectionDescriptor(window_);
}

bool SdlVideo::eventsWaiting() const {
    return x11EventsWaiting(window_);
}

}  // namespace platform::sdl
