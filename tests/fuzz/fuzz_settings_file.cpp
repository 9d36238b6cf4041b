// Fuzz target: arbitrary bytes as a settings file. Loading it, saving it and loading the saved
// text must give the same entries (no line the game could not read is lost or changed into
// something else), and saving again must write the same text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/genSettings.h"

namespace {

bool SameEntries(const std::vector<TSData>& a, const std::vector<TSData>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Name != b[i].Name || a[i].Kind != b[i].Kind || a[i].IntValue != b[i].IntValue ||
        a[i].FlagValue != b[i].FlagValue || a[i].StringValue != b[i].StringValue ||
        std::memcmp(&a[i].FloatValue, &b[i].FloatValue, sizeof(float)) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ClearSettings();
  LoadSettingsText(text);
  const std::vector<TSData> first = SettingsEntries();
  const std::string saved = SettingsSaveText(text);

  ClearSettings();
  LoadSettingsText(saved);
  if (!SameEntries(first, SettingsEntries())) std::abort();
  if (SettingsSaveText(saved) != saved) std::abort();
  ClearSettings();
  return 0;
}
