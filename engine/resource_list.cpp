#include "engine/resource_list.h"

#include <filesystem>
#include <fstream>

#include "engine/genUtils.h"

bool ReadResourceList(const std::string& path, std::vector<TResourceEntry>& entries) {
  entries.clear();
  std::error_code ec;
  // A folder opens as an empty stream and a named pipe blocks until written to: neither is a
  // list.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  ParseResourceList(in, entries);
  return true;
}

void ParseResourceList(std::istream& in, std::vector<TResourceEntry>& entries) {
  entries.clear();
  std::string raw;
  TDynStrings fields;
  while (std::getline(in, raw)) {
    std::string line = NormalizeBlank(TrimBlank(raw));
    if (line.empty() || line.starts_with("//")) continue;
    SplitByChar(line, ' ', fields);
    // A line with a name and no path stays an entry: its name is known, its file is not.
    TResourceEntry entry;
    entry.Name = fields[0];
    if (fields.size() > 1) entry.Path = fields[1];
    entry.Line = std::move(line);
    entries.push_back(std::move(entry));
  }
}
