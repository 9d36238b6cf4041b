// What frame pacing needs from the system: the swap interval, the display's refresh rate, a
// monotonic clock and a sleep to an absolute time. Free of SDL, so engine code can include it.
#pragma once

#include <cstdint>

// Asks the current GL context to wait for the display's refresh on each swap: adaptive vsync
// first (a late frame is shown at once instead of waiting a whole refresh), then ordinary
// vsync. With on false the interval is set to 0. Returns the interval now in force: -1, 1 or 0.
int PlatformSetVSync(bool on);
// The refresh rate in Hz of the display the game window is on; 0 when unknown (no window, or
// a display that does not say, such as a virtual one).
int PlatformDisplayRefreshHz();
// Monotonic nanoseconds (CLOCK_MONOTONIC).
int64_t PlatformMonotonicNs();
// Sleeps until the monotonic clock reads the given nanosecond, to an absolute deadline so the
// wake-up does not drift with the time the call itself takes; an interrupted sleep goes on.
void PlatformSleepUntilNs(int64_t deadline);
