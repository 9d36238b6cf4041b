#include "engine/genSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <unordered_map>

#include "engine/genSafeSave.h"
#include "engine/genUtils.h"

TGENSettings GENSettings;

namespace {

std::vector<TSData> g_store;
// Upper-case key to position in g_store: a file of tens of thousands of keys loads and saves
// in linear time.
std::unordered_map<std::string, size_t> g_index;

TSData* FindEntry(std::string_view key) {
  const auto found = g_index.find(UpperAscii(key));
  return found == g_index.end() ? nullptr : &g_store[found->second];
}

bool IsIntegerText(std::string_view v) {
  if (v.empty()) return false;
  if (!(v[0] == '-' || v[0] == '+' || (v[0] >= '0' && v[0] <= '9'))) return false;
  for (size_t i = 1; i < v.size(); ++i) {
    if (v[i] < '0' || v[i] > '9') return false;
  }
  return true;
}

bool IsDecimalText(std::string_view v) {
  if (v.empty()) return false;
  int dots = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (c == '.') {
      ++dots;
    } else if (i == 0 && (c == '-' || c == '+')) {
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots <= 1;
}

// The whole part before '.', the digits after it as the fraction; a leading '-' makes the
// whole number negative (so "-1.5" is minus one and a half). The nearest float is taken;
// a number beyond the float range becomes the largest float, so that it can be written back.
float ReadDecimal(std::string_view v) {
  const bool negative = !v.empty() && v[0] == '-';
  if (!v.empty() && (v[0] == '-' || v[0] == '+')) v.remove_prefix(1);
  const size_t dot = v.find('.');
  const std::string_view whole = v.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1);
  const std::string plain =
      (whole.empty() ? "0" : std::string(whole)) + "." + (fraction.empty() ? "0" : std::string(fraction));
  float value = 0.0f;
  const auto result =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    const bool large = whole.find_first_not_of('0') != std::string_view::npos;
    value = large ? std::numeric_limits<float>::max() : 0.0f;
  }
  return negative ? -value : value;
}

// The shortest plain decimal that reads back as the same float; it always holds a '.', so
// that it is read as a decimal and not as an integer.
std::string DecimalText(float value) {
  if (std::isnan(value)) value = 0.0f;
  value = std::clamp(value, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  char buffer[128];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

std::string FormatValue(const TSData& entry) {
  switch (entry.Kind) {
    case kSettingString:
      return "\"" + entry.StringValue + "\"";
    case kSettingDecimal:
      return DecimalText(entry.FloatValue);
    default:
      return IntToText(entry.IntValue);
  }
}

// Key and rest of a trimmed, normalised line: the key is the text before the first space;
// a line without a space has an empty key and is all rest.
void SplitKey(const std::string& line, std::string& key, std::string& rest) {
  size_t space = line.find(' ');
  if (space == std::string::npos) {
    key.clear();
    rest = line;
  } else {
    key = line.substr(0, space);
    rest = line.substr(space + 1);
  }
}

// What one line of the file says, read the same way by the load and the save.
struct TParsedLine {
  bool Setting = false;   // neither empty nor a "//" comment
  std::string Key;        // empty for a line without a blank
  bool HasEntry = false;  // false when an opening quote has no closing one
  bool Readable = false;  // a quoted text, an integer or a decimal
  TSData Entry;
};

TParsedLine ParseLine(const std::string& raw) {
  TParsedLine parsed;
  std::string line = TrimBlank(raw);
  if (line.empty() || line.rfind("//", 0) == 0) return parsed;
  parsed.Setting = true;
  std::string rest;
  SplitKey(NormalizeBlank(line), parsed.Key, rest);
  const std::string& key = parsed.Key;

  std::string value;
  if (!rest.empty() && rest[0] == '"') {
    const size_t close = rest.find('"', 1);
    if (close == std::string::npos) return parsed;
    value = rest.substr(0, close + 1);
  } else {
    const size_t space = rest.find(' ');
    value = space == std::string::npos ? rest : rest.substr(0, space);
  }

  parsed.HasEntry = true;
  parsed.Readable = true;
  TSData& entry = parsed.Entry;
  entry.Name = key;
  if (!value.empty() && value[0] == '"') {
    entry.Kind = kSettingString;
    entry.StringValue = value.substr(1, value.size() - 2);
  } else if (IsIntegerText(value)) {
    const std::string digits = value[0] == '+' ? value.substr(1) : value;
    entry = MakeIntegerSetting(key, TextToInt(digits));
  } else if (IsDecimalText(value)) {
    entry.Kind = kSettingDecimal;
    entry.FloatValue = ReadDecimal(value);
  } else {
    parsed.Readable = false;
  }
  return parsed;
}

bool SameValue(const TSData& a, const TSData& b) {
  return a.Kind == b.Kind && a.IntValue == b.IntValue && a.FlagValue == b.FlagValue &&
         std::memcmp(&a.FloatValue, &b.FloatValue, sizeof(float)) == 0 && a.StringValue == b.StringValue;
}

// Splits file contents into lines ended by CR LF, LF or CR.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

// False when the path is not a regular file or cannot be read to its end: a folder opens but
// every read fails, and a named pipe would block the start until someone writes to it.
bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0) out.append(buffer, n);
  return std::ferror(file.get()) == 0;
}

void LogCantOpen(const std::string& path) {
  LogError(TErrorCode::SettingsFile, "can''t open" + path + " config file");
}

}  // namespace

TSData MakeIntegerSetting(std::string_view name, int32_t value) {
  TSData entry;
  entry.Name = std::string(name);
  entry.Kind = kSettingInteger;
  entry.IntValue = value;
  entry.FloatValue = static_cast<float>(value);
  entry.FlagValue = static_cast<uint8_t>(value & 0xFF);
  return entry;
}

TSData MakeStringSetting(std::string_view name, std::string_view value) {
  TSData entry;
  entry.Name = std::string(name);
  entry.Kind = kSettingString;
  entry.StringValue = std::string(value);
  return entry;
}

void ClearSettings() {
  g_store.clear();
  g_index.clear();
}

const std::vector<TSData>& SettingsEntries() {
  return g_store;
}

void PutSetting(const TSData& entry) {
  if (TSData* existing = FindEntry(entry.Name)) {
    *existing = entry;
  } else {
    g_index.emplace(UpperAscii(entry.Name), g_store.size());
    g_store.push_back(entry);
  }
}

int32_t GetSettingInt(std::string_view key, int32_t defaultValue) {
  const TSData* entry = FindEntry(key);
  return entry ? entry->IntValue : defaultValue;
}

uint8_t GetSettingFlag(std::string_view key, uint8_t defaultValue) {
  const TSData* entry = FindEntry(key);
  return entry ? entry->FlagValue : defaultValue;
}

std::string GetSettingString(std::string_view key, std::string_view defaultValue) {
  const TSData* entry = FindEntry(key);
  return entry ? entry->StringValue : std::string(defaultValue);
}

void LoadSettingsText(const std::string& text) {
  for (const std::string& raw : SplitLines(text)) {
    const TParsedLine parsed = ParseLine(raw);
    if (!parsed.Setting) continue;
    LogLine("**** Loading setting " + parsed.Key);
    if (!parsed.HasEntry) {
      LogError(TErrorCode::SettingsFile, "error define setting " + parsed.Key);
      continue;
    }
    if (parsed.Readable) {
      PutSetting(parsed.Entry);
    } else {
      LogError(TErrorCode::SettingsFile, "Unknown setting type " + parsed.Key);
      PutSetting(MakeIntegerSetting(parsed.Key, 0));
    }
  }
}

bool LoadSettingsFile(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    LogCantOpen(path);
    return false;
  }
  LogLine("Begin trace config file: " + path);
  LoadSettingsText(text);
  return true;
}

std::string SettingsSaveText(const std::string& text) {
  std::string out;
  std::vector<bool> written(g_store.size(), false);
  for (const std::string& raw : SplitLines(text)) {
    const TParsedLine parsed = ParseLine(raw);
    const TSData* entry = parsed.Setting ? FindEntry(parsed.Key) : nullptr;
    if (!entry) {
      out += raw + "\r\n";
      continue;
    }
    const size_t index = static_cast<size_t>(entry - g_store.data());
    if (parsed.Readable && !parsed.Key.empty()) {
      out += parsed.Key + " " + FormatValue(*entry) + "\r\n";
      written[index] = true;
      continue;
    }
    // A line the game cannot read (no blank, an unknown kind of value, an open quote) goes
    // back as the player wrote it. It stands for the entry only while the entry still holds
    // what the line gave; a value put since is appended below.
    out += raw + "\r\n";
    const TSData lineValue = parsed.Readable ? parsed.Entry : MakeIntegerSetting(parsed.Key, 0);
    if (parsed.HasEntry && SameValue(*entry, lineValue)) written[index] = true;
  }
  for (size_t i = 0; i < g_store.size(); ++i) {
    if (written[i]) continue;
    out += "//\r\n";
    out += g_store[i].Name + " " + FormatValue(g_store[i]) + "\r\n";
  }
  return out;
}

bool SaveSettingsFile(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    LogCantOpen(path);
    return false;
  }
  LogLine("Begin save settings strings... : " + path);
  if (!SaveFileSafely(path, SettingsSaveText(text))) {
    LogCantOpen(path);
    return false;
  }
  return true;
}

void FillEngineSettings() {
  TGENSettings s;
  s.Title = GetSettingString("genTitle", "Bramblefold");
  s.FullScreen = GetSettingFlag("genFullScreen", 0) != 0;
  s.BitsPerPixel = static_cast<uint8_t>(GetSettingInt("cgBitsPerPixel", 32));
  s.WindowWidth = static_cast<uint16_t>(GetSettingInt("genWindowWidth", 640));
  s.WindowHeight = static_cast<uint16_t>(GetSettingInt("genWindowHeight", 480));
  s.WindowPosX = GetSettingInt("genWindowPosX", 0);
  s.WindowPosY = GetSettingInt("genWindowPosY", 0);
  s.CenterWindow = GetSettingFlag("genCenterWindow", 1) != 0;
  s.UseDesktopSettings = GetSettingFlag("genUseDesktopSettings", 0) != 0;
  s.ZDepth = static_cast<uint8_t>(GetSettingInt("cgZDepth", 24));
  s.MouseDevice = GetSettingFlag("devMouse", 1) != 0;
  s.KeyboardDevice = GetSettingFlag("devKeyboard", 1) != 0;
  s.SceneRight = GetSettingInt("cg2DRight", 100);
  s.SceneTop = GetSettingInt("cg2DTop", 100);
  s.CenterXY = GetSettingFlag("cgCenterXY", 1) != 0;
  s.VSync = GetSettingFlag("cgVSync", 1) != 0;
  s.MaxFPS = GetSettingInt("genMaxFPS", 0);
  // Kept as written in the file (the log names it so); the chooser makes it a path of its own.
  s.ChooserModule = GetSettingString("modChangeResolution", DefaultChooserModule());
  GENSettings = s;
}

void SettingsStartStep(const std::string& path) {
  ClearSettings();
  LoadSettingsFile(path);
  LogLine("Loading engine settings...");
  FillEngineSettings();
}

std::string DefaultChooserModule() {
#ifdef BF_CRMODULE_FILE
  return BF_CRMODULE_FILE;
#else
  return "modules/crmodule.so";
#endif
}
