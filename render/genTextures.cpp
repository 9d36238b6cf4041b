/*
 * Keeps the texture list as two parallel arrays indexed by slot: LoadTextureList fills them and
 * FindTexture reads them by name. LoadDeferredTexture decodes a file once only to check it, then
 * gives the backend a callback that decodes it again and widens it to RGBA when the backend asks.
 * The remaining functions pass straight through to DrawBackend.
 */
#include "render/genTextures.h"

#include "engine/genUtils.h"
#include "engine/resource_list.h"
#include "render/genImageDecoders.h"

std::vector<std::string> TextureNames;
std::vector<uint32_t> TextureIds;

int LoadTextureList(const std::string& path) {
  if (!TextureNames.empty()) {
    LogLine("delete current textures ... ");
    // Slots whose file failed hold 0 and are skipped.
    for (const uint32_t id : TextureIds) {
      if (id != 0) DeleteTexture(id);
    }
    TextureNames.clear();
    TextureIds.clear();
  }
  LogLine("loading textures config file " + path);
  std::vector<TResourceEntry> entries;
  if (!ReadResourceList(path, entries)) {
    LogError(TErrorCode::ImageFile, "read " + path + " file error");
    return 0;
  }
  // Both arrays are sized before the loop so every slot lines up with its entry, failed ones
  // included.
  TextureNames.assign(entries.size(), std::string());
  TextureIds.assign(entries.size(), 0);
  for (size_t slot = 0; slot < entries.size(); ++slot) {
    LogLine("compile texture information :" + entries[slot].Line);
    TextureNames[slot] = entries[slot].Name;
    TextureIds[slot] = LoadDeferredTexture(ProgramDir + NativePath(entries[slot].Path));
  }
  return static_cast<int>(entries.size());
}

uint32_t LoadDeferredTexture(const std::string& path) {
  LogLine("loading texture: " + path);
  // Decoded whole now, so that a broken file is logged while the loading screen shows.
  if (TImage check; !ReadImageFile(path, check)) return 0;
  // The lambda captures path by value, so the callback keeps its own copy of the string after this
  // call returns.
  return DrawBackend().DeferredTexture([path](TImage& image) {
    if (!ReadImageFile(path, image)) return false;
    WidenToRgba(image);
    return true;
  });
}

uint32_t FindTexture(std::string_view name) {
  // Linear search in file order, so the first of duplicate names is the one returned.
  for (size_t i = 0; i < TextureNames.size(); ++i) {
    if (SameName(TextureNames[i], name)) return TextureIds[i];
  }
  return 0;
}

void LoadTextureFile(const std::string& path, uint32_t& slot) {
  LogLine("loading texture: " + path);
  // On a failed read the slot is left as it was.
  if (TImage image; ReadImageFile(path, image)) UploadImage(std::move(image), slot);
}

uint32_t CreateTexture(uint16_t width, uint16_t height, TPixelFormat format, const uint8_t* pixels) {
  return DrawBackend().CreateTexture(width, height, format, pixels);
}

void BindTexture(uint32_t id) {
  DrawBackend().BindTexture(id);
}

void DeleteTexture(uint32_t id) {
  DrawBackend().DeleteTexture(id);
}

void ClearTextureList() {
  TextureNames.clear();
  TextureIds.clear();
}
