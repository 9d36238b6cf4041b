// The high-resolution counter TGENTimer reads.
#include <SDL2/SDL.h>

#include "platform/platform.h"

// SDL's performance counter in ticks, as a signed 64-bit value.
int64_t PlatformCounter() {
  return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

// Ticks per second of that counter.
int64_t PlatformCounterFrequency() {
  return static_cast<int64_t>(SDL_GetPerformanceFrequency());
}
