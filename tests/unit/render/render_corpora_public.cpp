// Every image of the public test corpora (bmpsuite, the TGA conformance set, Pillow's and
// libjpeg-turbo's test images, jpeg-decoder's reference and crash files) through the loaders:
// each file either loads, and then equals its reference decode where the corpus gives one, or
// fails with one code-13 line. None may crash or hang. The corpora live beside the project
// (BF_SHARED_DIR); without them the test is skipped.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "render/genImageDecoders.h"
#include "render/genTextures.h"
#include "render_decoders_support.h"

using namespace bftest;
namespace fs = std::filesystem;

namespace {

const fs::path kCorpora = fs::path(BF_SHARED_DIR) / "corpora";

// Files the game must read: 24- and 32-bit uncompressed BMPs, true-colour TGAs of every origin,
// baseline, progressive, arithmetic-coded, greyscale and restart-marker JPEGs.
const char* const kMustLoad[] = {
    "bmpsuite/g/rgb24.bmp",
    "bmpsuite/g/rgb24pal.bmp",
    "bmpsuite/g/rgb32.bmp",
    "image-rs/tests/images/tga/testsuite/utc24.tga",
    "image-rs/tests/images/tga/testsuite/utc32.tga",
    "image-rs/tests/images/tga/testsuite/ctc24.tga",
    "image-rs/tests/images/tga/testsuite/top_left.tga",
    "image-rs/tests/images/tga/testsuite/top_right.tga",
    "image-rs/tests/images/tga/testsuite/bottom_left.tga",
    "image-rs/tests/images/tga/testsuite/bottom_right.tga",
    "image-rs/tests/images/tga/encoding/black_white.tga",
    "pillow/Tests/images/tga/common/200x32_rgb_bl_raw.tga",
    "pillow/Tests/images/tga/common/200x32_rgb_bl_rle.tga",
    "pillow/Tests/images/tga/common/200x32_rgb_tl_raw.tga",
    "pillow/Tests/images/tga/common/200x32_rgb_tl_rle.tga",
    "pillow/Tests/images/tga/common/200x32_rgba_bl_raw.tga",
    "pillow/Tests/images/tga/common/200x32_rgba_bl_rle.tga",
    "pillow/Tests/images/tga/common/200x32_rgba_tl_raw.tga",
    "pillow/Tests/images/tga/common/200x32_rgba_tl_rle.tga",
    "pillow/Tests/images/rgb32rle.tga",
    "pillow/Tests/images/tga_id_field.tga",
    "libjpeg-turbo/testimages/testorig.jpg",
    "libjpeg-turbo/testimages/testimgint.jpg",
    "libjpeg-turbo/testimages/testimgari.jpg",
    "jpeg-decoder/tests/reftest/images/rgb.jpg",
    "jpeg-decoder/tests/reftest/images/grayscale_16x24_sampling2x2.jpg",
    "jpeg-decoder/tests/reftest/images/progressive3.jpg",
    "jpeg-decoder/tests/reftest/images/restarts.jpg",
    "jpeg-decoder/tests/reftest/images/ycck.jpg",
    "jpeg-decoder/tests/reftest/images/mozilla/jpg-cmyk-1.jpg",
    "pillow/Tests/images/pil_sample_cmyk.jpg",
};

// Files that must be refused: the hostile headers the loaders are hardened against.
const char* const kMustFail[] = {
    "bmpsuite/b/reallybig.bmp",
    "bmpsuite/b/shortfile.bmp",
    "image-rs/tests/regression/tga/bad-color-map.tga",
    "image-rs/tests/regression/tga/flip-zero-height.tga",
    "image-rs/tests/regression/tga/orientation-zero-width.tga",
    "pillow/Tests/images/cross_scan_line_truncated.tga",
    "jpeg-decoder/tests/crashtest/images/empty.jpg",
    "libjpeg-turbo/testimages/monkey12.jpg",
};

enum class Kind { Bmp, Tga, Jpg, None };

Kind KindOf(const fs::path& path) {
  const std::string ext = UpperAscii(path.extension().string());
  if (ext == ".BMP") return Kind::Bmp;
  if (ext == ".TGA") return Kind::Tga;
  if (ext == ".JPG" || ext == ".JPEG") return Kind::Jpg;
  return Kind::None;
}

// The reference decode a corpus gives for a file, if any.
fs::path ReferenceFor(const fs::path& file) {
  const std::string rel = fs::relative(file, kCorpora).generic_string();
  const std::string stem = file.stem().string();
  std::vector<fs::path> candidates;
  if (rel.starts_with("bmpsuite/")) {
    candidates.push_back(kCorpora / "bmpsuite/reference-png" / (stem + ".png"));
  } else if (rel.starts_with("image-rs/tests/images/")) {
    candidates.push_back(kCorpora / "image-rs/tests/reference" / (rel.substr(22) + ".png"));
  } else if (rel.starts_with("jpeg-decoder/tests/reftest/")) {
    candidates.push_back(file.parent_path() / (stem + ".png"));
  } else if (rel.starts_with("pillow/Tests/images/tga/common/")) {
    // 200x32_rgb_tl_rle.tga -> 200x32_rgb.png
    const size_t cut = stem.rfind('_', stem.rfind('_') - 1);
    candidates.push_back(file.parent_path() / (stem.substr(0, cut) + ".png"));
  } else if (rel.starts_with("pillow/Tests/images/bmp/")) {
    candidates.push_back(kCorpora / "pillow/Tests/images/bmp/html" / (stem + ".png"));
  } else if (rel.starts_with("pillow/")) {
    // (libjpeg-turbo's PNGs and PPMs are encoder inputs, not decodes of its JPEGs.)
    candidates.push_back(file.parent_path() / (stem + ".png"));
  }
  for (const fs::path& c : candidates) {
    if (fs::is_regular_file(c)) return c;
  }
  return {};
}

struct Reference {
  int width = 0, height = 0;
  bool alpha = false;         // the PNG has an alpha channel
  std::vector<uint8_t> rgba;  // top row first
};

// Decodes a reference PNG to 8-bit RGBA with libpng, without gamma or colour conversions.
bool ReadPng(const fs::path& path, Reference& ref) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_byte colorType = png_get_color_type(png, info);
  ref.alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  ref.width = static_cast<int>(png_get_image_width(png, info));
  ref.height = static_cast<int>(png_get_image_height(png, info));
  ref.rgba.assign(static_cast<size_t>(ref.width) * static_cast<size_t>(ref.height) * 4u, 0);
  rows.resize(static_cast<size_t>(ref.height));
  for (int y = 0; y < ref.height; ++y)
    rows[static_cast<size_t>(y)] = ref.rgba.data() + static_cast<size_t>(y) * ref.width * 4u;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

// How far a decode may stray from the reference: lossless formats not at all; JPEG decoders
// may round their transforms and upsampling differently.
struct Difference {
  int max = 0;
  double mean = 0.0;
};

Difference Compare(const TImage& image, const Reference& ref, bool compareAlpha) {
  Difference d;
  const size_t ps = static_cast<size_t>(image.BytesPerPixel());
  double sum = 0.0;
  size_t count = 0;
  for (int y = 0; y < ref.height; ++y) {
    // Ours are bottom row first, the PNG's top row first.
    const uint8_t* mine = image.Pixels.data() + static_cast<size_t>(ref.height - 1 - y) * image.Width * ps;
    const uint8_t* theirs = ref.rgba.data() + static_cast<size_t>(y) * ref.width * 4u;
    for (int x = 0; x < ref.width; ++x, mine += ps, theirs += 4) {
      for (size_t c = 0; c < (compareAlpha ? 4u : 3u); ++c) {
        const int diff = std::abs(int{mine[c]} - int{theirs[c]});
        d.max = std::max(d.max, diff);
        sum += diff;
        ++count;
      }
    }
  }
  d.mean = count ? sum / static_cast<double>(count) : 0.0;
  return d;
}

bool LoadByKind(Kind kind, const std::string& path, uint32_t& slot) {
  switch (kind) {
    case Kind::Bmp:
      return LoadBMP(path, slot);
    case Kind::Tga:
      return LoadTGA(path, slot);
    default:
      return LoadJPG(path, slot);
  }
}

TDecodeResult DecodeByKind(Kind kind, const std::vector<uint8_t>& bytes, TImage& image) {
  switch (kind) {
    case Kind::Bmp:
      return DecodeBMP(bytes, image);
    case Kind::Tga:
      return DecodeTGA(bytes, image);
    default:
      return DecodeJPG(bytes, image);
  }
}

}  // namespace

TEST(PublicCorpora, EveryFileLoadsCorrectlyOrFailsCleanly) {
  if (!fs::is_directory(kCorpora)) GTEST_SKIP() << "no image corpora at " << kCorpora << "; skipped";
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kCorpora)) {
    if (entry.is_regular_file() && KindOf(entry.path()) != Kind::None) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_GT(files.size(), 400u) << "corpora incomplete";

  std::set<std::string> loaded, failed;
  int compared = 0;
  // BF_CORPORA_VERBOSE=1 lists every file's outcome.
  const bool verbose = std::getenv("BF_CORPORA_VERBOSE") != nullptr;
  TBackendScope backend;
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, kCorpora).generic_string();
    SCOPED_TRACE(rel);
    const Kind kind = KindOf(file);
    std::vector<std::string> lines;
    uint32_t slot = 0;
    bool ok;
    {
      TLogCapture log;
      ok = LoadByKind(kind, file.string(), slot);
      lines = log.Lines();
    }
    if (ok) {
      EXPECT_TRUE(lines.empty());
      EXPECT_NE(slot, 0u);
      loaded.insert(rel);
    } else {
      // One code-13 line, nothing else, and no texture.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(lines[0].starts_with("###################### ERROR: code = 13 comment: ")) << lines[0];
      EXPECT_EQ(slot, 0u);
      failed.insert(rel);
    }
    if (verbose)
      std::printf("%s %s %s\n", ok ? "LOADED " : "REFUSED", rel.c_str(), ok ? "" : lines[0].c_str());
    EXPECT_EQ(backend.backend.LiveTextures(), ok ? 1 : 0);
    if (slot != 0) DeleteTexture(slot);

    const fs::path refPath = ReferenceFor(file);
    if (!ok || refPath.empty()) continue;
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ReadFileBytes(file.string(), bytes), TReadResult::Ok);
    TImage image;
    ASSERT_TRUE(DecodeByKind(kind, bytes, image));
    Reference ref;
    ASSERT_TRUE(ReadPng(refPath, ref)) << refPath;
    ASSERT_EQ(image.Width, ref.width);
    ASSERT_EQ(image.Height, ref.height);
    const bool alpha = image.Format == TPixelFormat::RGBA && kind == Kind::Tga && ref.alpha;
    const Difference d = Compare(image, ref, alpha);
    if (verbose) std::printf("  compared: max %d mean %.3f\n", d.max, d.mean);
    if (kind == Kind::Jpg) {
      EXPECT_LE(d.mean, 0.5) << "against " << refPath;
      EXPECT_LE(d.max, 8) << "against " << refPath;
    } else {
      EXPECT_EQ(d.max, 0) << "against " << refPath;
    }
    ++compared;
  }
  for (const char* must : kMustLoad) EXPECT_TRUE(loaded.contains(must)) << must << " did not load";
  for (const char* must : kMustFail) EXPECT_TRUE(failed.contains(must)) << must << " was not refused";
  std::printf("[ corpora  ] %zu files: %zu loaded (%d compared with a reference), %zu refused\n",
              files.size(), loaded.size(), compared, failed.size());
}
