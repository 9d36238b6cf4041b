#include "render/genTextures.h"

#include <filesystem>
#include <fstream>

#include "engine/genUtils.h"
#include "render/genImageDecoders.h"

std::vector<std::string> TextureNames;
std::vector<uint32_t> TextureIds;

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

int LoadTextureList(const std::string& path) {
  if (!TextureNames.empty()) {
    LogLine("delete current textures ... ");
    for (const uint32_t id : TextureIds) {
      if (id != 0) DeleteTexture(id);
    }
    TextureNames.clear();
    TextureIds.clear();
  }
  LogLine("loading textures config file " + path);
  std::vector<TResourceEntry> entries;
  if (!ReadResourceList(path, entries)) {
    LogError(13, "read " + path + " file error");
    return 0;
  }
  TextureNames.assign(entries.size(), std::string());
  TextureIds.assign(entries.size(), 0);
  for (size_t slot = 0; slot < entries.size(); ++slot) {
    LogLine("compile texture information :" + entries[slot].Line);
    TextureNames[slot] = entries[slot].Name;
    LoadTextureFile(ProgramDir + NativePath(entries[slot].Path), TextureIds[slot]);
  }
  return static_cast<int>(entries.size());
}

uint32_t FindTexture(std::string_view name) {
  for (size_t i = 0; i < TextureNames.size(); ++i) {
    if (SameName(TextureNames[i], name)) return TextureIds[i];
  }
  return 0;
}

void LoadTextureFile(const std::string& path, uint32_t& slot) {
  LogLine("loading texture: " + path);
  if (path.size() < 4) return;
  const std::string native = NativePath(path);
  const std::string ending = UpperAscii(std::string_view(path).substr(path.size() - 4));
  if (ending == ".BMP") {
    LoadBMP(native, slot);
  } else if (ending == ".JPG") {
    LoadJPG(native, slot);
  } else if (ending == ".TGA" || ending == ".FNT") {
    // A font file starts with its glyph sheet as a TGA image.
    LoadTGA(native, slot);
  }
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
