/*
 * Gives both loaders the same pack directory and log; only pictures need the renderer.
 */
#include "platform/sdl/sdl_resources.h"

namespace fw::sdl {

SdlLoader::SdlLoader(SDL_Renderer* renderer, const std::string& packDir, const Log& log)
    : clips_(packDir, log), pictures_(renderer, packDir, log) {}

}  // namespace fw::sdl
