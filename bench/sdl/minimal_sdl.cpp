// The floor for start-up and memory: a window of the given size, the same renderer choice as the
// program (accelerated with vsync, else software), one cleared frame presented; prints "presented"
// and waits to be ended. With a third argument "sound", the floor for idle CPU as well: a sound
// device opened as the program opens its own (44.1 kHz, 16-bit stereo, 2048 frames a mix) playing
// silence.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 1920, h = argc > 2 ? std::atoi(argv[2]) : 1080;
  const bool sound = argc > 3 && SDL_strcmp(argv[3], "sound") == 0;
  if (SDL_Init(SDL_INIT_VIDEO | (sound ? SDL_INIT_AUDIO : 0)) != 0) return 1;
  if (sound) {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 2048;
    want.callback = [](void*, Uint8* out, int bytes) { SDL_memset(out, 0, static_cast<size_t>(bytes)); };
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) return 1;
    SDL_PauseAudioDevice(device, 0);
  }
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
