// Helpers for the engine tests: a temporary folder and the log file read back line by line,
// shared with the other areas' tests (tests/support/temp_files.h).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/genUtils.h"
#include "support/temp_files.h"

namespace enginetest {

using bftest::ErrorLine;
using bftest::TLogCapture;
using bftest::TTempDir;

}  // namespace enginetest
