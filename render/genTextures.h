// The texture list (data/texs.cfg) and the one routine that turns a pixel buffer into a
// texture with the fixed parameters. Textures are addressed by their texture name; 0 means
// none. Images are decoded by render/genImageDecoders (no GL) and uploaded here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/genDraw.h"

// The texture list, parallel arrays in file order. A slot whose file failed keeps 0.
extern std::vector<std::string> TextureNames;
extern std::vector<uint32_t> TextureIds;

// Loading screen, once: deletes an old list, logs, loads (deferred) every entry's file. Returns the
// number of entries (0 with an ImageFile error line when the file cannot be opened).
int LoadTextureList(const std::string& path);
// Case-insensitive, first match wins; 0 when absent or when its file failed to load.
uint32_t FindTexture(std::string_view name);
// Loads an image file by its ending (.BMP, .JPG, .TGA, .FNT in any case) and writes the new
// texture name into slot on success only; failures are logged by the loader.
void LoadTextureFile(const std::string& path, uint32_t& slot);
// The same check of the file (decoded, failures logged, 0 for them), but its pixels go to
// the driver only when the texture is first drawn, read from the file again: most of the
// list belongs to later screens, and the main menu then holds only what it shows.
uint32_t LoadDeferredTexture(const std::string& path);
// Uploads tightly packed rows (bottom row first) with the fixed parameters; the new name.
uint32_t CreateTexture(uint16_t width, uint16_t height, TPixelFormat format, const uint8_t* pixels);
void BindTexture(uint32_t id);
void DeleteTexture(uint32_t id);
// Process end, after the GL context is gone: empties both arrays.
void ClearTextureList();
