#include "engine/genSettings.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/genUtils.h"

TGENSettings GENSettings;

namespace {

std::vector<TSData> g_store;

TSData* FindEntry(std::string_view key) {
  for (TSData& entry : g_store) {
    if (SameName(entry.Name, key)) return &entry;
  }
  return nullptr;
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
// whole number negative (so "-1.5" is minus one and a half).
float ReadDecimal(std::string_view v) {
  bool negative = !v.empty() && v[0] == '-';
  if (!v.empty() && (v[0] == '-' || v[0] == '+')) v.remove_prefix(1);
  size_t dot = v.find('.');
  std::string_view whole = v.substr(0, dot);
  double value = 0.0;
  for (char c : whole) value = value * 10.0 + (c - '0');
  if (dot != std::string_view::npos) {
    double scale = 0.1;
    for (char c : v.substr(dot + 1)) {
      value += (c - '0') * scale;
      scale *= 0.1;
    }
  }
  return static_cast<float>(negative ? -value : value);
}

std::string FormatValue(const TSData& entry) {
  switch (entry.Kind) {
    case kSettingString:
      return "\"" + entry.StringValue + "\"";
    case kSettingDecimal: {
      char buffer[64];
      std::snprintf(buffer, sizeof(buffer), "%.6f", static_cast<double>(entry.FloatValue));
      return buffer;
    }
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

// False when the file cannot be opened or read to its end: a folder given as the settings
// file opens, but every read of it fails.
bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0) out.append(buffer, n);
  return std::ferror(file.get()) == 0;
}

void LogCantOpen(const std::string& path) {
  LogError(1, "can''t open" + path + " config file");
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
}

const std::vector<TSData>& SettingsEntries() {
  return g_store;
}

void PutSetting(const TSData& entry) {
  if (TSData* existing = FindEntry(entry.Name)) {
    *existing = entry;
  } else {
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

bool LoadSettingsFile(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    LogCantOpen(path);
    return false;
  }
  LogLine("Begin trace config file: " + path);
  for (const std::string& raw : SplitLines(text)) {
    std::string line = TrimBlank(raw);
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    line = NormalizeBlank(line);
    std::string key, rest;
    SplitKey(line, key, rest);
    LogLine("**** Loading setting " + key);

    std::string value;
    if (!rest.empty() && rest[0] == '"') {
      size_t close = rest.find('"', 1);
      if (close == std::string::npos) {
        LogError(1, "error define setting " + key);
        continue;
      }
      value = rest.substr(0, close + 1);
    } else {
      size_t space = rest.find(' ');
      value = space == std::string::npos ? rest : rest.substr(0, space);
    }

    TSData entry;
    entry.Name = key;
    if (!value.empty() && value[0] == '"') {
      entry.Kind = kSettingString;
      entry.StringValue = value.substr(1, value.size() - 2);
    } else if (IsIntegerText(value)) {
      std::string digits = value[0] == '+' ? value.substr(1) : value;
      entry = MakeIntegerSetting(key, TextToInt(digits));
    } else if (IsDecimalText(value)) {
      entry.Kind = kSettingDecimal;
      entry.FloatValue = ReadDecimal(value);
    } else {
      LogError(1, "Unknown setting type " + key);
    }
    PutSetting(entry);
  }
  return true;
}

bool SaveSettingsFile(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    LogCantOpen(path);
    return false;
  }
  LogLine("Begin save settings strings... : " + path);

  std::string out;
  std::vector<bool> written(g_store.size(), false);
  for (const std::string& raw : SplitLines(text)) {
    std::string copy = TrimBlank(raw);
    if (copy.empty() || copy.rfind("//", 0) == 0) {
      out += raw + "\r\n";
      continue;
    }
    std::string key, rest;
    SplitKey(NormalizeBlank(copy), key, rest);
    size_t index = 0;
    for (; index < g_store.size(); ++index) {
      if (SameName(g_store[index].Name, key)) break;
    }
    if (index == g_store.size()) {
      out += raw + "\r\n";
      continue;
    }
    out += key + " " + FormatValue(g_store[index]) + "\r\n";
    written[index] = true;
  }
  for (size_t i = 0; i < g_store.size(); ++i) {
    if (written[i]) continue;
    out += "//\r\n";
    out += g_store[i].Name + " " + FormatValue(g_store[i]) + "\r\n";
  }

  // Write beside the old file and rename over it: a crash or a full disk mid-save leaves
  // the old settings intact.
  const std::string temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) {
      LogCantOpen(path);
      return false;
    }
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.flush();
    if (!file) {
      file.close();
      std::remove(temp.c_str());
      LogCantOpen(path);
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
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

std::string ChooseSettingsPath(int argc, char** argv) {
  if (argc > 1 && argv[1] && argv[1][0] != '-') return ProgramDir + NativePath(argv[1]);
  return ProgramDir + "data/default.cfg";
}
