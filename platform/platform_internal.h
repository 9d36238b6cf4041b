// What the platform's own files share: the one SDL window, the custom event type and the lock
// that lets the single-instance listener thread push events safely while video comes and goes.
// Included by platform/*.cpp only.
#pragma once

#include <SDL2/SDL.h>

#include <mutex>

#include "platform/platform_window.h"

namespace platform_detail {

// Codes of the one registered SDL user event type.
enum : Sint32 {
  kUserRaise = 1,     // a second start asked for the window
  kUserDelivery = 2,  // a message posted with a delay (data1: its number)
};

// The registered user event type; 0 until video is up.
Uint32 UserEventType();

// Guards "video is up" against the listener thread: hold it while pushing from another
// thread, and while video starts or stops.
std::mutex& VideoMutex();
bool VideoUpLocked();

// The window the messages belong to (nullptr when none).
SDL_Window* CurrentWindow();

// Queues the raise request of a second start; safe from any thread, dropped while there is
// no video (the first instance has no window yet).
void PushRaiseRequest();

// Drops harness timers that have not fired yet (before video goes down).
void CancelDelayedMessages();

}  // namespace platform_detail
