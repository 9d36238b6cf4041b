// Inside the platform: the pads' SDL events become window messages.
#pragma once

#include <SDL2/SDL.h>

#include <deque>

#include "platform/platform_window.h"

namespace platform_detail {
// Appends the messages a game-controller event stands for; false for any other event. In a
// scripted run only the harness's virtual pad is heard.
bool TranslatePadEvent(const SDL_Event& e, std::deque<TWindowMessage>& out, bool scripted);
}  // namespace platform_detail
