// The platform's reports (message boxes under the harness, shell opens, the quit request) go
// to a sink that the layer above installs, so this layer needs nothing of the engine. The
// engine installs its log as the sink when it opens log.txt; until then, and in tests that
// open no log, a report goes nowhere, just as a log line does while no log is open.
#pragma once

#include <string_view>

// One line of text, without line end.
using TPlatformLogSink = void (*)(std::string_view line);

// nullptr removes the sink.
void PlatformSetLogSink(TPlatformLogSink sink);
// Hands the line to the sink, if one is installed.
void PlatformLog(std::string_view line);
