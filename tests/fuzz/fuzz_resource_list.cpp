// Fuzz target: arbitrary bytes as a resource list (texs.cfg, fonts.cfg, sounds.cfg). Every
// entry must be a cleaned line: no blank at either end, no run of blanks, no comment, a name
// that is its first field and a path that is its second.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resource_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<TResourceEntry> entries;
  ParseResourceList(in, entries);
  for (const TResourceEntry& e : entries) {
    const std::string& line = e.Line;
    if (line.empty() || line.starts_with("//") || line.front() == ' ' || line.back() == ' ') std::abort();
    if (line.find_first_of("\t\r\n") != std::string::npos || line.find("  ") != std::string::npos)
      std::abort();
    // The name is the first field and the path the second: never empty, never holding a blank.
    if (e.Name.empty() || e.Name.find(' ') != std::string::npos || e.Path.find(' ') != std::string::npos)
      std::abort();
    const bool twoFields = line.find(' ') != std::string::npos;
    if (twoFields != !e.Path.empty()) std::abort();
    if (!line.starts_with(twoFields ? e.Name + " " + e.Path : e.Name)) std::abort();
  }
  return 0;
}
