// The floor for start-up and memory: a window of the given size, the same renderer choice as the
// program (accelerated with vsync, else software), one cleared frame presented; prints "presented"
// and waits to be ended.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 1920, h = argc > 2 ? std::atoi(argv[2]) : 1080;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  SDL_Renderer* r = nullptr;
  if (!driver || SDL_strcasecmp(driver, "software") != 0)
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 40, 90, 160, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::printf("presented\n");
  std::fflush(stdout);
  SDL_Event e;
  while (SDL_WaitEvent(&e))
    if (e.type == SDL_QUIT) break;
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
