// The floor the window's figures are measured against: the least an SDL2 program does that the
// game must do too. It opens a window of the given size, presents it once, and then waits for
// events; each key pressed lights a 48 x 48 square of the window and presents that square
// alone, as the game does for a key of its keyboard picture. It ends when its window is closed
// or at SIGINT or SIGTERM.
//
//   mecanografia-sdl-floor [WIDTH HEIGHT]   (1280 x 960 unless given)
//
// With MECANOGRAFIA_REPORT_FIRST_FRAME set it says when the first picture reached the window,
// in the same words as the game.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1280;
    const int height = argc > 2 ? std::atoi(argv[2]) : 960;
    // The cheapest way SDL presents on X11: the window's own surface, no graphics driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "mecanografia-sdl-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "mecanografia-sdl-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
    SDL_UpdateWindowSurface(window);
    if (std::getenv("MECANOGRAFIA_REPORT_FIRST_FRAME") != nullptr) {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "mecanografia: first frame presented at %.6f\n",
                     std::chrono::duration<double>(sinceEpoch).count());
    }
    Uint8 shade = 0;
    for (SDL_Event event; SDL_WaitEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_KEYDOWN) {
            SDL_Rect square{width / 2, height / 2, 48, 48};
            shade = static_cast<Uint8>(shade + 85);
            SDL_FillRect(surface, &square, SDL_MapRGB(surface->format, shade, shade, 0));
            SDL_UpdateWindowSurfaceRects(window, &square, 1);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
