// The image decoders on small files written here: every valid variant gives the right pixels
// the right way up, every failure gives its log line, hostile headers fail cleanly.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "render/genImageDecoders.h"
#include "render_decoders_support.h"

using namespace bftest;

namespace {

// Compares a decoded image with the pattern (or any expected-pixel function), bottom row first.
template <class Expected>
void ExpectPixels(const TImage& image, int w, int h, bool alpha, Expected expected) {
  ASSERT_EQ(image.Width, w);
  ASSERT_EQ(image.Height, h);
  ASSERT_EQ(image.Format, alpha ? TPixelFormat::RGBA : TPixelFormat::RGB);
  const size_t ps = alpha ? 4 : 3;
  ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * ps);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = image.Pixels.data() +
                         (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * ps;
      const Rgba e = expected(x, y);
      ASSERT_EQ(p[0], e.r) << "x " << x << " y " << y;
      ASSERT_EQ(p[1], e.g) << "x " << x << " y " << y;
      ASSERT_EQ(p[2], e.b) << "x " << x << " y " << y;
      if (alpha) {
        ASSERT_EQ(p[3], e.a) << "x " << x << " y " << y;
      }
    }
  }
}

}  // namespace

TEST(DecodeTga, UncompressedFilesOfEveryOriginComeOutUpright) {
  struct Case {
    int bits;
    uint8_t descriptor;
    const char* what;
  } cases[] = {
      {24, 0x00, "24-bit bottom-left"}, {32, 0x08, "32-bit bottom-left"},  {24, 0x20, "24-bit top-left"},
      {32, 0x28, "32-bit top-left"},    {24, 0x10, "24-bit bottom-right"}, {32, 0x38, "32-bit top-right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TImage image;
    ASSERT_TRUE(DecodeTGA(TgaRaw(5, 3, c.bits, c.descriptor), image));
    ExpectPixels(image, 5, 3, c.bits == 32, Pattern);
  }
}

TEST(DecodeTga, ImageIdFieldIsSkipped) {
  TImage image;
  ASSERT_TRUE(DecodeTGA(TgaRaw(4, 2, 24, 0, "made by a paint program"), image));
  ExpectPixels(image, 4, 2, false, Pattern);
}

TEST(DecodeTga, RunLengthFilesOfBothDepths) {
  for (const int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    TImage image;
    // 300 wide: the second half needs a full 128-pixel run and a shorter one.
    ASSERT_TRUE(DecodeTGA(TgaRle(300, 3, bits), image));
    ExpectPixels(image, 300, 3, bits == 32, [](int x, int y) { return TgaRleExpected(300, x, y); });
  }
}

TEST(DecodeTga, LastRunReachingPastTheImageGivesExactlyTheImage) {
  // 3 x 2 image: one raw packet of 4 pixels, then a run of 100 of which only 2 are needed, then
  // junk (a font's glyph table sits there).
  Bytes file = TgaHeader(3, 2, 24, 10, 0);
  file.push_back(0x03);
  for (int i = 0; i < 4; ++i) PutTgaPixel(file, Pattern(i % 3, i / 3), 24);
  file.push_back(0x80 | 99);
  PutTgaPixel(file, Pattern(9, 9), 24);
  file.insert(file.end(), {1, 2, 3, 4, 5});
  TImage image;
  ASSERT_TRUE(DecodeTGA(file, image));
  ExpectPixels(image, 3, 2, false,
               [](int x, int y) { return y * 3 + x < 4 ? Pattern(x, y) : Pattern(9, 9); });
}

TEST(DecodeTga, RawPacketReachingPastTheImageNeedsOnlyThePixelsUsed) {
  // The raw packet promises 128 pixels; the file holds the 2 the image needs and ends.
  Bytes file = TgaHeader(2, 1, 24, 10, 0);
  file.push_back(0x7F);
  PutTgaPixel(file, Pattern(0, 0), 24);
  PutTgaPixel(file, Pattern(1, 0), 24);
  TImage image;
  ASSERT_TRUE(DecodeTGA(file, image));
  ExpectPixels(image, 2, 1, false, Pattern);
}

TEST(DecodeTga, PixelsAreBitsDivEightBytesFrom24Bits) {
  // Only depths below 24 are refused by rule; 24 to 31 bits make three-byte pixels, 32 to 39
  // four-byte pixels with alpha. From 40 bits no upload format fits.
  const struct {
    int bits;
    bool loads;
  } cases[] = {{8, false}, {16, false}, {23, false}, {24, true}, {25, true},
               {31, true}, {32, true},  {33, true},  {39, true}, {40, false}};
  for (const auto& c : cases) {
    for (const int type : {2, 10}) {
      SCOPED_TRACE(std::to_string(c.bits) + " bits, type " + std::to_string(type));
      const Bytes file = type == 2 ? TgaRaw(5, 3, c.bits) : TgaRle(5, 3, c.bits);
      TImage image;
      const TDecodeResult result = DecodeTGA(file, image);
      if (!c.loads) {
        EXPECT_EQ(result.Error, TImageError::TgaBitDepth);
        EXPECT_TRUE(image.Pixels.empty());
        continue;
      }
      ASSERT_TRUE(result) << result.Detail;
      const bool alpha = c.bits / 8 == 4;
      if (type == 2) {
        ExpectPixels(image, 5, 3, alpha, Pattern);
      } else {
        ExpectPixels(image, 5, 3, alpha, [](int x, int y) { return TgaRleExpected(5, x, y); });
      }
    }
  }
}

// The loaders decode in the file's own buffer: every file must give what the decoder gives on a
// copy, pixel for pixel or error for error, and the buffer is taken in every case.
TEST(DecodeTga, InPlaceDecodeGivesTheSameImageAsTheCopy) {
  Bytes shortRaw = TgaRaw(5, 3, 32);
  shortRaw.pop_back();
  Bytes headerCut = TgaRaw(2, 2, 24);
  headerCut.resize(10);
  Bytes withTail = TgaRaw(6, 4, 32, 0x28);
  withTail.insert(withTail.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9});  // a font's glyph table sits here
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"24-bit bottom-left", TgaRaw(5, 3, 24)},
      {"32-bit top-left", TgaRaw(5, 3, 32, 0x28)},
      {"24-bit bottom-right", TgaRaw(7, 2, 24, 0x10)},
      {"32-bit top-right", TgaRaw(7, 2, 32, 0x38)},
      {"25 bits, three-byte pixels", TgaRaw(3, 3, 25)},
      {"39 bits, four-byte pixels", TgaRaw(3, 3, 39, 0x20)},
      {"image-ID field", TgaRaw(4, 2, 24, 0, "made by a paint program")},
      {"bytes after the pixels", withTail},
      {"one pixel", TgaRaw(1, 1, 32)},
      {"run-length 24-bit", TgaRle(300, 3, 24)},
      {"run-length 32-bit", TgaRle(5, 3, 32)},
      {"pixel data one byte short", shortRaw},
      {"16 bits", TgaRaw(5, 3, 16)},
      {"header cut", headerCut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TImage copied;
    const TDecodeResult expected = DecodeTGA(c.file, copied);
    Bytes buffer = c.file;
    TImage image;
    const TDecodeResult result = DecodeTGAInPlace(std::move(buffer), image);
    EXPECT_TRUE(buffer.empty());
    ASSERT_EQ(result.Error, expected.Error);
    EXPECT_EQ(result.Detail, expected.Detail);
    if (!expected) {
      EXPECT_TRUE(image.Pixels.empty());
      continue;
    }
    EXPECT_EQ(image.Width, copied.Width);
    EXPECT_EQ(image.Height, copied.Height);
    EXPECT_EQ(image.Format, copied.Format);
    EXPECT_EQ(image.Pixels, copied.Pixels);
  }
}

TEST(DecodeBmp, ThirtyPixelRowsWithFillBytesLoadWithoutShear) {
  TImage image;
  ASSERT_TRUE(DecodeBMP(Bmp(30, 4, 24), image));
  ExpectPixels(image, 30, 4, false, Pattern);
}

TEST(DecodeBmp, TopDownAndThirtyTwoBitFiles) {
  struct Case {
    int height, bits;
  } cases[] = {{-5, 24}, {5, 32}, {-5, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " rows, " + std::to_string(c.bits) + " bits");
    TImage image;
    ASSERT_TRUE(DecodeBMP(Bmp(7, c.height, c.bits), image));
    ExpectPixels(image, 7, 5, false, Pattern);
  }
}

TEST(DecodeBmp, ImageSizeFieldIsTheDataLengthUnlessTheRowsNeedMore) {
  constexpr int64_t kRows = 92 * 4;  // 30 pixels of 3 bytes plus 2 fill bytes, 4 rows
  const struct {
    const char* what;
    int64_t field;
    int extraBytes;  // bytes after the last row
    bool loads;
  } cases[] = {
      {"field 0 stands for the rows' length", 0, 0, true},
      {"field equal to the rows", kRows, 0, true},
      {"field 2 longer with the 2 bytes present", kRows + 2, 2, true},
      {"field 2 longer than what the file holds", kRows + 2, 0, false},
      {"field of 4 GiB", 0xFFFFFFFF, 0, false},
      {"field shorter than the rows, rows present", 16, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = Bmp(30, 4, 24);
    for (int i = 0; i < 4; ++i)
      file[static_cast<size_t>(34 + i)] = static_cast<uint8_t>((c.field >> (8 * i)) & 0xFF);
    file.insert(file.end(), static_cast<size_t>(c.extraBytes), 0);
    TImage image;
    const TDecodeResult result = DecodeBMP(file, image);
    if (c.loads) {
      ASSERT_TRUE(result) << result.Detail;
      ExpectPixels(image, 30, 4, false, Pattern);
    } else {
      EXPECT_EQ(result.Error, TImageError::BmpData);
      EXPECT_TRUE(image.Pixels.empty());
    }
  }
}

TEST(DecodeBmp, PixelDataStartsAtTheFileHeaderOffset) {
  // A writer that leaves a gap after the headers: 16 bytes of junk before the pixels.
  Bytes file = Bmp(3, 2, 24);
  const int offset = 14 + 40 + 16;
  file[10] = static_cast<uint8_t>(offset);
  file.insert(file.begin() + 54, 16, 0xCD);
  TImage image;
  ASSERT_TRUE(DecodeBMP(file, image));
  ExpectPixels(image, 3, 2, false, Pattern);
}

TEST(DecodeJpg, ColourAndGreyFilesAreUprightAndOpaque) {
  for (const bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "colour");
    TImage image;
    ASSERT_TRUE(DecodeJPG(Jpeg(16, 16, grey), image));
    ASSERT_EQ(image.Width, 16);
    ASSERT_EQ(image.Height, 16);
    ASSERT_EQ(image.Format, TPixelFormat::RGBA);
    auto at = [&](int x, int y) { return image.Pixels.data() + (y * 16 + x) * 4; };
    const uint8_t* bottom = at(8, 2);  // row 2 from the bottom
    const uint8_t* top = at(8, 13);
    if (grey) {
      EXPECT_NEAR(top[0], 220, 3);
      EXPECT_NEAR(bottom[0], 30, 3);
      EXPECT_EQ(top[0], top[1]);
      EXPECT_EQ(top[1], top[2]);
    } else {
      EXPECT_GT(top[0], 200);  // red on top
      EXPECT_LT(top[2], 40);
      EXPECT_GT(bottom[2], 200);  // blue at the bottom
      EXPECT_LT(bottom[0], 40);
    }
    for (size_t i = 3; i < image.Pixels.size(); i += 4) ASSERT_EQ(image.Pixels[i], 255);
  }
}

// ---- the loaders' failure table ---------------------------------------------------------------

namespace {

struct FailureCase {
  const char* what;
  const char* file;  // name inside the temporary folder
  Bytes bytes;       // empty: the file is not written
  // The comment of the expected code-13 line; "%s" stands for the full path.
  const char* comment;
};

std::string Expand(const std::string& comment, const std::string& path) {
  std::string out = comment;
  if (const size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, path);
  return out;
}

Bytes Truncated(Bytes bytes, size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

bool Load(const std::string& path, uint32_t& slot) {
  const std::string ending = UpperAscii(path.substr(path.size() - 4));
  if (ending == ".BMP") return LoadBMP(path, slot);
  if (ending == ".JPG") return LoadJPG(path, slot);
  return LoadTGA(path, slot);
}

}  // namespace

TEST(ImageLoaders, EveryFailureLogsItsLineAndLeavesTheSlot) {
  Bytes rleShort = TgaRle(8, 8, 24);
  rleShort.resize(rleShort.size() - 10);
  Bytes bmpBadPalette = Bmp(2, 2, 24);
  bmpBadPalette[46] = 0x00;
  bmpBadPalette[47] = 0x10;  // 4096 palette entries in a file of a few dozen bytes
  const FailureCase cases[] = {
      {"missing TGA", "none.tga", {}, "File not found  - %s"},
      {"colour-mapped type 1", "cmap1.tga", TgaHeader(2, 2, 8, 1, 0, 0, 1),
       "Couldn't load \"%s\". Only 24 bit TGA files supported."},
      {"greyscale type 3", "grey.tga", TgaHeader(2, 2, 8, 3, 0),
       "Couldn't load \"%s\". Only 24 bit TGA files supported."},
      {"true colour with a colour map", "cmap2.tga", TgaHeader(2, 2, 24, 2, 0, 0, 1),
       "Couldn't load \"%s\". Colormapped TGA files not supported."},
      {"16-bit", "b16.tga", TgaHeader(2, 2, 16, 2, 0),
       "Couldn't load \"%s\". Only 24 and 32 bit TGA files supported."},
      {"48-bit", "b48.tga", TgaHeader(2, 2, 48, 2, 0),
       "Couldn't load \"%s\". Only 24 and 32 bit TGA files supported."},
      {"uncompressed TGA short of its pixels", "short.tga", Truncated(TgaRaw(4, 4, 24), 1),
       "Couldn't read file \"%s\"."},
      {"TGA shorter than its header", "stub.tga", Bytes{0, 0, 2, 0, 0}, "Couldn't read file \"%s\"."},
      {"run-length TGA whose packets run out", "rle.tga", rleShort, "Couldn't read file \"%s\"."},
      {"TGA of 0 x 0", "zero.tga", TgaHeader(0, 0, 24, 2, 0),
       "Couldn't load \"%s\". Image size 0x0 not supported."},
      {"TGA of 65535 x 65535 in 20 bytes", "huge.tga", TgaHeader(65535, 65535, 32, 10, 0),
       "Couldn't load \"%s\". Image size 65535x65535 not supported."},
      {"run-length TGA of 16384 x 16384 in 20 bytes", "claim.tga",
       [] {
         Bytes v = TgaHeader(16384, 16384, 32, 10, 0);
         v.insert(v.end(), {0xFF, 1, 2, 3, 4});
         return v;
       }(),
       "Couldn't read file \"%s\"."},
      {"missing BMP", "none.bmp", {}, "Error opening %s"},
      {"BMP palette past the end", "pal.bmp", bmpBadPalette, "Error reading palette"},
      {"BMP shorter than its rows", "rows.bmp", Truncated(Bmp(30, 4, 24), 3), "Error reading bitmap data"},
      {"BMP shorter than its headers", "head.bmp", Bytes{'B', 'M', 1, 2, 3},
       "Error reading bitmap header of %s"},
      {"8-bit BMP", "b8.bmp", Bmp(4, 4, 8), "Unsupported bitmap format (8 bits, compression 0) in %s"},
      {"run-length BMP", "rle8.bmp", Bmp(4, 4, 24, 1),
       "Unsupported bitmap format (24 bits, compression 1) in %s"},
      {"BMP of 3000000 x 2000000", "huge.bmp", Bmp(0, 0, 24),
       "Unsupported bitmap size 3000000x2000000 in %s"},
      {"BMP of negative width", "negw.bmp", Bmp(0, 0, 24), "Unsupported bitmap size -4x4 in %s"},
      {"BMP of height -2^31", "minh.bmp", Bmp(0, 0, 24), "Unsupported bitmap size 4x-2147483648 in %s"},
      {"missing JPG", "none.jpg", {}, "Couldn't load JPG - \"%s\""},
      {"empty JPG", "empty.jpg", Bytes{}, "Couldn't load JPG - \"%s\""},
      {"JPG of text", "text.jpg", Bytes{'h', 'e', 'l', 'l', 'o'}, "Couldn't load JPG - \"%s\""},
      {"JPG cut inside its header", "cut.jpg", Bytes{}, "Couldn't load JPG - \"%s\""},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTempDir dir;
    TBackendScope backend;
    Bytes bytes = c.bytes;
    // Sizes that cannot be written with the fixture's own header go in by hand.
    const std::string name = c.file;
    if (name == "huge.bmp" || name == "negw.bmp" || name == "minh.bmp") {
      bytes = Bmp(4, 4, 24);
      const int64_t w = name == "huge.bmp" ? 3000000 : name == "negw.bmp" ? -4 : 4;
      const int64_t h = name == "huge.bmp" ? 2000000 : name == "negw.bmp" ? 4 : INT32_MIN;
      for (int i = 0; i < 4; ++i) {
        bytes[static_cast<size_t>(18 + i)] = static_cast<uint8_t>((w >> (8 * i)) & 0xFF);
        bytes[static_cast<size_t>(22 + i)] = static_cast<uint8_t>((h >> (8 * i)) & 0xFF);
      }
    }
    if (name == "cut.jpg") bytes = Truncated(Jpeg(8, 8, false), Jpeg(8, 8, false).size() - 40);
    const bool write = !(name.starts_with("none."));
    const std::string path = write ? dir.Write(c.file, bytes) : dir.File(c.file);
    TLogCapture log;
    uint32_t slot = 77;
    EXPECT_FALSE(Load(path, slot));
    EXPECT_EQ(slot, 77u);
    EXPECT_EQ(backend.backend.LiveTextures(), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{ErrorLine(13, Expand(c.comment, path))});
  }
}

TEST(ImageLoaders, OnlyPlainFilesOfAPictureSizeAreRead) {
  // A named pipe would block the loading screen in open until something writes to it; a
  // device reads as endless or empty data; a file longer than any picture would be read whole
  // into memory first. None of them reaches a decoder.
  TTempDir dir;
  const std::string pipe = dir.File("pipe.tga");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directories(dir.File("folder.tga"));
  const std::string huge = dir.Write("huge.tga", TgaRaw(2, 2, 24));
  std::filesystem::resize_file(huge, kMaxImageFileBytes + 1);  // sparse: no disk space taken
  const struct {
    std::string path;
    const char* tga;  // "%s" stands for the path
    const char* bmp;
    const char* jpg;
  } cases[] = {
      {pipe, "File not found  - %s", "Error opening %s", "Couldn't load JPG - \"%s\""},
      {dir.File("folder.tga"), "File not found  - %s", "Error opening %s", "Couldn't load JPG - \"%s\""},
      {"/dev/null", "File not found  - %s", "Error opening %s", "Couldn't load JPG - \"%s\""},
      {huge, "Couldn't read file \"%s\".", "Error reading bitmap header of %s", "Couldn't load JPG - \"%s\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TBackendScope backend;
    TLogCapture log;
    uint32_t slot = 77;
    EXPECT_FALSE(LoadTGA(c.path, slot));
    EXPECT_FALSE(LoadBMP(c.path, slot));
    EXPECT_FALSE(LoadJPG(c.path, slot));
    EXPECT_EQ(slot, 77u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{ErrorLine(13, Expand(c.tga, c.path)),
                                                     ErrorLine(13, Expand(c.bmp, c.path)),
                                                     ErrorLine(13, Expand(c.jpg, c.path))}));
  }
}

TEST(ImageLoaders, SuccessUploadsOnceWithTheImageSizeAndLogsNothing) {
  struct Case {
    const char* file;
    Bytes bytes;
    int w, h;
  } cases[] = {
      {"a.tga", TgaRaw(100, 60, 32), 100, 60},
      {"b.TGA", TgaRle(33, 7, 24), 33, 7},
      {"c.bmp", Bmp(30, -9, 24), 30, 9},
      {"d.jpg", Jpeg(24, 8, false), 24, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TTempDir dir;
    TBackendScope backend;
    const std::string path = dir.Write(c.file, c.bytes);
    TLogCapture log;
    uint32_t slot = 0;
    EXPECT_TRUE(Load(path, slot));
    EXPECT_NE(slot, 0u);
    EXPECT_TRUE(backend.backend.IsLiveTexture(slot));
    EXPECT_EQ(backend.backend.TextureSize(slot), std::make_pair(c.w, c.h));
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(DecodeJpg, HeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
  // A valid 8 x 8 file whose frame header is edited to claim 60000 x 60000.
  Bytes file = Jpeg(8, 8, false);
  bool patched = false;
  for (size_t i = 0; i + 8 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {  // start of frame: length(2) precision(1) h(2) w(2)
      file[i + 5] = 0xEA;
      file[i + 6] = 0x60;
      file[i + 7] = 0xEA;
      file[i + 8] = 0x60;
      patched = true;
      break;
    }
  }
  ASSERT_TRUE(patched);
  TImage image;
  const TDecodeResult result = DecodeJPG(file, image);
  EXPECT_EQ(result.Error, TImageError::Jpg);
  EXPECT_TRUE(image.Pixels.empty());
}

TEST(DecodeJpg, PicturesPast4096SquaredMustBeBackedByTheirFileSize) {
  // A few hundred bytes claiming a large picture: libjpeg would fill it all from nothing.
  auto claiming = [](int w, int h) {
    Bytes file = Jpeg(8, 8, true);
    for (size_t i = 0; i + 8 < file.size(); ++i) {
      if (file[i] == 0xFF && file[i + 1] == 0xC0) {  // start of frame: length, precision, h, w
        file[i + 5] = static_cast<uint8_t>(h >> 8);
        file[i + 6] = static_cast<uint8_t>(h & 0xFF);
        file[i + 7] = static_cast<uint8_t>(w >> 8);
        file[i + 8] = static_cast<uint8_t>(w & 0xFF);
        break;
      }
    }
    return file;
  };
  const struct {
    const char* what;
    Bytes file;
    int w, h;
    bool loads;
  } cases[] = {
      {"4096 x 4096 claimed by a small file", claiming(4096, 4096), 4096, 4096, true},
      {"4097 x 4096 claimed by a small file", claiming(4097, 4096), 4097, 4096, false},
      {"16384 x 16384 claimed by a small file", claiming(16384, 16384), 16384, 16384, false},
      {"a real 4160 x 4160 picture", Jpeg(4160, 4160, true), 4160, 4160, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TImage image;
    const TDecodeResult result = DecodeJPG(c.file, image);
    if (c.loads) {
      ASSERT_TRUE(result) << result.Detail;
      EXPECT_EQ(image.Width, c.w);
      EXPECT_EQ(image.Height, c.h);
    } else {
      EXPECT_EQ(result.Error, TImageError::Jpg);
      EXPECT_TRUE(image.Pixels.empty());
    }
  }
}

TEST(DecodeJpg, TruncatedScanStillGivesAPicture) {
  // libjpeg fills the missing rows; a picture cut short by a bad copy still shows.
  Bytes file = Jpeg(64, 64, false);
  size_t scan = 0;  // start of scan marker
  for (size_t i = 0; i + 1 < file.size() && scan == 0; ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xDA) scan = i;
  }
  ASSERT_NE(scan, 0u);
  file.resize(scan + (file.size() - scan) / 2);
  TImage image;
  const TDecodeResult result = DecodeJPG(file, image);
  EXPECT_TRUE(result) << result.Detail;
  EXPECT_EQ(image.Pixels.size(), 64u * 64u * 4u);
}
