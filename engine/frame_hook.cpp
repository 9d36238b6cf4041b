/*
 * Stores the frame-start hook and runs it only while set.
 */
#include "engine/frame_hook.h"

void (*FrameStartHook)() = nullptr;

void RunFrameStartHook() {
  if (FrameStartHook) FrameStartHook();
}
