// The texture list (data/texs.cfg) and the one routine that turns a pixel buffer into a
// texture with the fixed parameters. Textures are addressed by their texture name; 0 means
// none. Images are decoded by render/genImageDecoders (no GL) and uploaded here.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "render/genDraw.h"

// One entry of a resource list (texs.cfg, fonts.cfg, sounds.cfg): the cleaned line, its name
// (field 1) and its path relative to the program directory (field 2).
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

// The texture list, parallel arrays in file order. A slot whose file failed keeps 0.
extern std::vector<std::string> TextureNames;
extern std::vector<uint32_t> TextureIds;

// Loading screen, once: deletes an old list, logs, loads every entry's file. Returns the
// number of entries (0 with a code-13 line when the file cannot be opened).
int LoadTextureList(const std::string& path);
// Case-insensitive, first match wins; 0 when absent or when its file failed to load.
uint32_t FindTexture(std::string_view name);
// Loads an image file by its ending (.BMP, .JPG, .TGA, .FNT in any case) and writes the new
// texture name into slot on success only; failures are logged by the loader.
void LoadTextureFile(const std::string& path, uint32_t& slot);
// Uploads tightly packed rows (bottom row first) with the fixed parameters; the new name.
uint32_t CreateTexture(uint16_t width, uint16_t height, TPixelFormat format, const uint8_t* pixels);
void BindTexture(uint32_t id);
void DeleteTexture(uint32_t id);
// Process end, after the GL context is gone: empties both arrays.
void ClearTextureList();
