#include "platform/sound_chunk.h"

#include <SDL.h>

#include <cstring>

Mix_Chunk* LoadFittedChunk(const std::string& path) {
  Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
  if (!loaded || loaded->alen == 0) return loaded;
  auto* samples = static_cast<Uint8*>(SDL_malloc(loaded->alen));
  if (!samples) return loaded;  // the roomy buffer still plays
  std::memcpy(samples, loaded->abuf, loaded->alen);
  Mix_Chunk* fitted = Mix_QuickLoad_RAW(samples, loaded->alen);
  if (!fitted) {
    SDL_free(samples);
    return loaded;
  }
  // The chunk owns its copy: Mix_FreeChunk frees an allocated chunk's buffer with SDL_free.
  fitted->allocated = 1;
  fitted->volume = loaded->volume;
  Mix_FreeChunk(loaded);
  return fitted;
}
