// assetgen: writes every generated file of the game's data folder (textures, round pictures,
// window icon, fonts, sounds, music). The build runs it as `assetgen --out <datadir>`;
// `--contact-sheet FILE.png` also draws every texture and picture on one labelled sheet for
// review. The output is the same on every run: all randomness has fixed seeds.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "audio/audio_assets.h"
#include "common/asset_sink.h"
#include "common/text.h"
#include "fonts/font_assets.h"
#include "icon/icon.h"
#include "pictures/pictures.h"
#include "sheet/contact_sheet.h"
#include "textures/textures.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: assetgen --out DATADIR [--contact-sheet FILE.png]\n"
               "       assetgen --icons DIR\n"
               "  --out DATADIR          write the generated data files into DATADIR\n"
               "  --icons DIR            write the desktop icons into DIR/NxN/apps/ (hicolor layout)\n"
               "  --contact-sheet FILE   also draw every texture and picture on one PNG sheet\n");
}

struct Options {
  std::string out;
  std::string sheet;
  std::string icons;
};

bool ParseArgs(int argc, char** argv, Options& opt) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--out" || arg == "--contact-sheet" || arg == "--icons") && i + 1 < argc) {
      (arg == "--out" ? opt.out : arg == "--icons" ? opt.icons : opt.sheet) = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      return false;
    } else {
      std::fprintf(stderr, "assetgen: unknown or incomplete argument '%s'\n", arg.c_str());
      return false;
    }
  }
  if (opt.out.empty() && opt.icons.empty()) std::fprintf(stderr, "assetgen: --out DATADIR is required\n");
  return !opt.out.empty() || !opt.icons.empty();
}

bool MakeFolders(const std::filesystem::path& root) {
  for (const char* sub : {"", "texs", "images", "fonts", "sounds", "music"}) {
    std::error_code ec;
    const std::filesystem::path dir = root / sub;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
      std::fprintf(stderr, "assetgen: cannot create folder %s: %s\n", dir.string().c_str(),
                   ec.message().c_str());
      return false;
    }
  }
  return true;
}

// Runs one generator, reports its time, and folds its result into `ok`.
template <typename Fn>
void Step(const char* name, bool& ok, Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  const bool result = fn();
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %-9s %s in %.2f s\n", name, result ? "done" : "FAILED", secs);
  ok = ok && result;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    Usage();
    return 2;
  }
  if (!opt.icons.empty()) {
    // The icon name is the game's desktop ID, as the desktop entry and the metainfo name it.
    const bool written = ag::GenerateDesktopIcons(opt.icons, "org.bramblefold.Bramblefold");
    if (written) std::printf("assetgen: desktop icons written to %s\n", opt.icons.c_str());
    return written ? 0 : 1;
  }
  const std::filesystem::path dataDir = opt.out;
  if (!MakeFolders(dataDir)) return 1;

  const ag::TextRenderer text;
  if (!text.Ok()) return 1;
  ag::AssetSink sink(dataDir, !opt.sheet.empty());
  const std::string dir = dataDir.string();

  const auto start = std::chrono::steady_clock::now();
  bool ok = true;
  Step("textures", ok, [&] { return ag::GenerateTextures(sink, text); });
  Step("pictures", ok, [&] { return ag::GeneratePictures(sink, text); });
  Step("icon", ok, [&] { return ag::GenerateIcon(sink); });
#ifndef ASSETGEN_VISUAL_ONLY
  Step("fonts", ok, [&] { return GenerateFonts(dir); });
  Step("sounds", ok, [&] { return GenerateSounds(dir); });
  Step("music", ok, [&] { return GenerateMusic(dir); });
#endif
  if (!opt.sheet.empty())
    Step("sheet", ok, [&] { return ag::WriteContactSheet(sink.TakeItems(), opt.sheet, text); });

  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ok) {
    std::fprintf(stderr, "assetgen: some files could not be generated into %s (see above)\n", dir.c_str());
    return 1;
  }
  std::printf("assetgen: all data written to %s in %.2f s\n", dir.c_str(), secs);
  return 0;
}
