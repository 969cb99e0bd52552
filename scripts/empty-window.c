/* The yardstick for scripts/measure-window.sh: an SDL window drawing one rectangle at 60 frames a second,
 * through the same renderer the game picks on a machine without a GPU (SDL's software renderer straight to
 * the window), so that what the game costs above it is the game's own. Quits after argv[1] seconds. */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? atof(argv[1]) : 10.0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
    if (!renderer)
        return 1;
    const Uint64 start = SDL_GetTicks64();
    for (int frame = 0; SDL_GetTicks64() - start < seconds * 1000.0; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT)
                return 0;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 200, 80, 40, 255);
        SDL_Rect r = {100 + frame % 200, 100, 300, 200};
        SDL_RenderFillRect(renderer, &r);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
