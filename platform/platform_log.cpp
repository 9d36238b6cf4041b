/*
 * Forwards each line to the one installed sink; without a sink, lines are dropped.
 */
#include "platform/platform_log.h"

namespace {
TPlatformLogSink g_sink = nullptr;
}  // namespace

void PlatformSetLogSink(TPlatformLogSink sink) {
  g_sink = sink;
}

void PlatformLog(std::string_view line) {
  if (g_sink) g_sink(line);
}
