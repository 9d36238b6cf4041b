// The resource lists (data/texs.cfg, data/fonts.cfg, data/sounds.cfg) share one grammar:
// one entry a line, name then path, blanks between. The texture, font and sound loaders
// read their lists through here.
#pragma once

#include <istream>
#include <string>
#include <vector>

// One entry of a resource list: the cleaned line, its name (field 1) and its path relative to
// the program directory (field 2).
struct TResourceEntry {
  std::string Line;
  std::string Name;
  std::string Path;
};
// Reads a resource list: lines trimmed and blank-normalised, empty and "//" lines skipped,
// fields split at blanks. False when the file cannot be opened.
bool ReadResourceList(const std::string& path, std::vector<TResourceEntry>& entries);
// The same grammar over any stream (the fuzz target's way in).
void ParseResourceList(std::istream& in, std::vector<TResourceEntry>& entries);
