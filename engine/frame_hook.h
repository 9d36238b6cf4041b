// One hook at the start of every frame, before its input is dispatched: for work that must wait
// until the screens are up (a replay named on the command line starts once loading is done).
#pragma once

// Called at the start of every frame while set; it may clear itself.
extern void (*FrameStartHook)();
void RunFrameStartHook();
