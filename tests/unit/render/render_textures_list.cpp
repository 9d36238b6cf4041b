// The texture list built from texs.cfg: its log lines, look-ups and the file-ending dispatch.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "render/genImageDecoders.h"
#include "render/genRecordingBackend.h"
#include "render/genTextures.h"
#include "render_decoders_support.h"

using namespace bftest;

namespace {

struct ListScope {
  ~ListScope() { ClearTextureList(); }
};

}  // namespace

TEST(TextureList, LoadsEveryEntryWithItsLogLines) {
  TTempDir dir;
  TProgramDirScope programDir(dir.Dir());
  TBackendScope backend;
  ListScope list;
  dir.Write("data/texs/ball.tga", TgaRaw(4, 4, 32));
  dir.Write("data/texs/bg.JPG", Jpeg(8, 8, false));
  dir.Write("data/texs/pic.bmp", Bmp(100, 60, 24));
  const std::string cfg = dir.WriteText("data/texs.cfg",
                                        "// textures\n"
                                        "ball   data\\texs\\ball.tga\n"
                                        "gamebg\tdata/texs/bg.JPG\n"
                                        "broken data/texs/missing.tga\n"
                                        "pic    data/texs/pic.bmp\n"
                                        "odd    data/texs/pic.jpeg\n"
                                        "ball   data/texs/pic.bmp\n");
  TLogCapture log;
  EXPECT_EQ(LoadTextureList(cfg), 6);
  const std::string base = dir.Dir();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "loading textures config file " + cfg,
                             "compile texture information :ball data\\texs\\ball.tga",
                             "loading texture: " + base + "data/texs/ball.tga",
                             "compile texture information :gamebg data/texs/bg.JPG",
                             "loading texture: " + base + "data/texs/bg.JPG",
                             "compile texture information :broken data/texs/missing.tga",
                             "loading texture: " + base + "data/texs/missing.tga",
                             ErrorLine(13, "File not found  - " + base + "data/texs/missing.tga"),
                             "compile texture information :pic data/texs/pic.bmp",
                             "loading texture: " + base + "data/texs/pic.bmp",
                             "compile texture information :odd data/texs/pic.jpeg",
                             "loading texture: " + base + "data/texs/pic.jpeg",
                             "compile texture information :ball data/texs/pic.bmp",
                             "loading texture: " + base + "data/texs/pic.bmp",
                         }));
  ASSERT_EQ(TextureIds.size(), 6u);
  EXPECT_EQ(TextureNames, (std::vector<std::string>{"ball", "gamebg", "broken", "pic", "odd", "ball"}));
  EXPECT_NE(TextureIds[0], 0u);
  EXPECT_NE(TextureIds[1], 0u);
  EXPECT_EQ(TextureIds[2], 0u);  // failed file
  EXPECT_EQ(TextureIds[4], 0u);  // ".jpeg" is no known ending
  // A 100 x 60 picture is taken as it is.
  EXPECT_EQ(backend.backend.TextureSize(TextureIds[3]), std::make_pair(100, 60));

  // Look-ups ignore letter case; the first of two equal names wins.
  EXPECT_EQ(FindTexture("GAMEBG"), TextureIds[1]);
  EXPECT_EQ(FindTexture("Ball"), TextureIds[0]);
  EXPECT_NE(FindTexture("ball"), TextureIds[5]);
  EXPECT_EQ(FindTexture("broken"), 0u);
  EXPECT_EQ(FindTexture("nothing"), 0u);
  EXPECT_EQ(FindTexture(""), 0u);
}

TEST(TextureList, ReloadingDeletesTheOldTexturesFirst) {
  TTempDir dir;
  TProgramDirScope programDir(dir.Dir());
  TBackendScope backend;
  ListScope list;
  dir.Write("a.tga", TgaRaw(2, 2, 24));
  const std::string cfg = dir.WriteText("texs.cfg", "a a.tga\nb a.tga\n");
  ASSERT_EQ(LoadTextureList(cfg), 2);
  EXPECT_EQ(backend.backend.LiveTextures(), 2);
  TLogCapture log;
  ASSERT_EQ(LoadTextureList(cfg), 2);
  EXPECT_EQ(backend.backend.LiveTextures(), 2);
  const std::vector<std::string> lines = log.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "delete current textures ... ");
}

TEST(TextureList, MissingListLogsCodeThirteenAndStaysEmpty) {
  TTempDir dir;
  TBackendScope backend;
  ListScope list;
  const std::string cfg = dir.File("texs.cfg");
  TLogCapture log;
  EXPECT_EQ(LoadTextureList(cfg), 0);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"loading textures config file " + cfg,
                                                   ErrorLine(13, "read " + cfg + " file error")}));
  EXPECT_TRUE(TextureNames.empty());
  EXPECT_EQ(FindTexture("gamebg"), 0u);
}

TEST(TextureFile, EndingPicksTheLoaderWhateverItsCase) {
  TTempDir dir;
  TBackendScope backend;
  // Each file holds a TGA, so only the TGA loader (also used for fonts) can succeed.
  struct Case {
    const char* name;
    bool loads;
  } cases[] = {{"x.tga", true},  {"x.TgA", true},  {"x.fnt", true},   {"x.FNT", true},
               {"x.bmp", false}, {"x.jpg", false}, {"x.jpeg", false}, {"tga", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(c.name, TgaRaw(3, 3, 24));
    uint32_t slot = 0;
    LoadTextureFile(path, slot);
    EXPECT_EQ(slot != 0, c.loads);
  }
}

TEST(TextureFile, BackslashPathsFromDataFilesAreFound) {
  TTempDir dir;
  TBackendScope backend;
  dir.Write("sub/x.tga", TgaRaw(3, 3, 24));
  uint32_t slot = 0;
  LoadTextureFile(dir.Dir() + "sub\\x.tga", slot);
  EXPECT_NE(slot, 0u);
}

TEST(TextureCalls, GoStraightToTheDrawingBackend) {
  TBackendScope backend;
  const uint8_t pixels[2 * 3 * 4] = {};
  const uint32_t id = CreateTexture(2, 3, TPixelFormat::RGBA, pixels);
  EXPECT_EQ(backend.backend.TextureSize(id), std::make_pair(2, 3));
  EXPECT_EQ(backend.backend.BoundTexture(), id);  // the new texture stays bound
  BindTexture(0);
  EXPECT_EQ(backend.backend.BoundTexture(), 0u);
  DeleteTexture(id);
  EXPECT_FALSE(backend.backend.IsLiveTexture(id));
}

namespace {

// Holds each deferred texture's pixels until the test asks for them, as the GL backend does
// until the texture is first bound.
class TDeferringBackend : public TRecordingBackend {
 public:
  uint32_t DeferredTexture(TTexturePixels pixels) override {
    const uint32_t id = next_++;
    waiting_[id] = std::move(pixels);
    return id;
  }
  // The pixels a deferred texture gets at its first bind; false when they cannot be had.
  bool Fill(uint32_t id, std::pair<int, int>& size, std::vector<uint8_t>& texels) {
    TImage image;
    if (!waiting_.at(id)(image)) return false;
    size = {image.Width, image.Height};
    texels = std::move(image.Pixels);
    return image.Format == TPixelFormat::RGBA;
  }
  size_t Waiting() const { return waiting_.size(); }

 private:
  uint32_t next_ = 100;
  std::map<uint32_t, TTexturePixels> waiting_;
};

}  // namespace

// The list's files are read and checked at start (failures logged there, as before), but none
// goes to the driver: each texture's pixels are read from its file again when it is first
// drawn, the same pixels a direct load uploads; a file gone by then gives nothing, logged.
TEST(TextureList, EachFileIsCheckedAtStartAndUploadedOnlyWhenFirstDrawn) {
  TTempDir dir;
  TProgramDirScope programDir(dir.Dir());
  TDeferringBackend deferring;
  SetDrawBackend(&deferring);
  ListScope list;
  dir.Write("a.tga", TgaRaw(4, 2, 32));
  dir.Write("b.bmp", Bmp(3, 5, 24));
  const std::string cfg = dir.WriteText("texs.cfg", "a a.tga\nb b.bmp\nbroken gone.tga\n");
  ASSERT_EQ(LoadTextureList(cfg), 3);
  EXPECT_EQ(deferring.LiveTextures(), 0) << "nothing uploaded at start";
  EXPECT_EQ(deferring.Waiting(), 2u);
  EXPECT_NE(FindTexture("a"), 0u);
  EXPECT_EQ(FindTexture("broken"), 0u);

  std::pair<int, int> size;
  std::vector<uint8_t> texels;
  EXPECT_TRUE(deferring.Fill(FindTexture("a"), size, texels));
  EXPECT_EQ(size, std::make_pair(4, 2));
  TImage direct;
  ASSERT_TRUE(DecodeTGA(TgaRaw(4, 2, 32), direct));
  EXPECT_EQ(texels, direct.Pixels);
  // An RGB picture comes as RGBA, as a direct load uploads it.
  EXPECT_TRUE(deferring.Fill(FindTexture("b"), size, texels));
  EXPECT_EQ(size, std::make_pair(3, 5));
  EXPECT_EQ(texels.size(), 3u * 5u * 4u);

  std::remove((dir.Dir() + "b.bmp").c_str());
  TLogCapture log;
  EXPECT_FALSE(deferring.Fill(FindTexture("b"), size, texels));
  EXPECT_EQ(log.Lines().size(), 1u) << "the missing file is logged when it is wanted";
  SetDrawBackend(nullptr);
}
