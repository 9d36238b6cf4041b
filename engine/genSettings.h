// The settings file (data/default.cfg by default): read once at process start into a store of
// typed entries, rewritten once at process end so that every line the store does not know
// stays exactly as it was. The engine's own keys are copied into GENSettings at start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum TSettingKind : uint8_t { kSettingInteger = 0, kSettingDecimal = 1, kSettingString = 3 };

// One store entry. Fields a kind does not set stay zero or empty.
struct TSData {
  std::string Name;  // spelled as in the latest put
  uint8_t Kind = kSettingInteger;
  int32_t IntValue = 0;
  float FloatValue = 0.0f;  // for integers the same number converted
  uint8_t FlagValue = 0;    // for integers the low 8 bits
  std::string StringValue;
};

TSData MakeIntegerSetting(std::string_view name, int32_t value);
TSData MakeStringSetting(std::string_view name, std::string_view value);

// The engine's settings record, filled once at start and not refreshed from the store.
struct TGENSettings {
  std::string Title = "Bramblefold";
  bool FullScreen = false;
  uint8_t BitsPerPixel = 32;
  uint16_t WindowWidth = 640;
  uint16_t WindowHeight = 480;
  bool UseDesktopSettings = false;
  int32_t WindowPosX = 0;
  int32_t WindowPosY = 0;
  bool CenterWindow = true;
  uint8_t ZDepth = 24;
  bool MouseDevice = true;
  bool KeyboardDevice = true;
  std::string ChooserModule;
  int32_t SceneRight = 100;
  int32_t SceneTop = 100;
  bool CenterXY = true;
  bool VSync = true;   // cgVSync: wait for the display's refresh on each swap
  int32_t MaxFPS = 0;  // genMaxFPS: a frame-rate cap of its own; 0 follows the display
};
extern TGENSettings GENSettings;

// The default file of the chooser module, as the build names it.
std::string DefaultChooserModule();

// Empties the store.
void ClearSettings();
// Reads a settings file into the store (logs every key; SettingsFile errors for broken lines).
// False when the path is not a regular file or cannot be read.
bool LoadSettingsFile(const std::string& path);
// The same for the file's text, without the "Begin trace" line (the fuzz target's way in).
void LoadSettingsText(const std::string& text);
// Rewrites the file from the store through SaveFileSafely (a crash or a full disk never leaves
// it cut, a link is written through, the mode is kept). The program never creates a missing
// settings file. False, with the "can't open" line, when nothing was written.
bool SaveSettingsFile(const std::string& path);
// What the save writes for a file that held text: lines with a known key and a readable value
// get the store's value, every other line (comments, lines the game cannot read) goes back
// exactly as it was, and entries no line stands for are appended after a "//" line.
std::string SettingsSaveText(const std::string& text);
// Process start: clear, load, log "Loading engine settings..." and fill GENSettings.
void SettingsStartStep(const std::string& path);
// Fills GENSettings from the store with the engine defaults.
void FillEngineSettings();

// Look-ups by key, compared case-insensitively; the caller passes its own default.
int32_t GetSettingInt(std::string_view key, int32_t defaultValue);
uint8_t GetSettingFlag(std::string_view key, uint8_t defaultValue);
std::string GetSettingString(std::string_view key, std::string_view defaultValue);
// Overwrites every field (name included) of an entry with the same key, or appends a copy.
void PutSetting(const TSData& entry);
// The store in creation order (tests and the save).
const std::vector<TSData>& SettingsEntries();
