// Round pictures: the directory scan, one shuffle per game, one picture per round in list order
// (wrapping, and carried on into the next game), the old texture deleted, 0 after a failure.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/genUtils.h"
#include "game_field_fixture.h"
#include "render/genRecordingBackend.h"
#include "render/genTextures.h"
#include "support/temp_files.h"

namespace {

namespace fs = std::filesystem;

// A plain 24-bit TGA of width x 1 pixels: the width tells which picture was loaded.
void WriteTga(const fs::path& path, int width) {
  std::ofstream out(path, std::ios::binary);
  const unsigned char header[18] = {0, 0, 2, 0,  0, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(width),
                                    0, 1, 0, 24, 0};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  for (int i = 0; i < width * 3; ++i) out.put(static_cast<char>(i * 40));
}

class PictureTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    SetDrawBackend(&backend_);
  }
  void TearDown() override {
    if (GameState.PictureTexture) DeleteTexture(GameState.PictureTexture);
    SetDrawBackend(nullptr);
    FieldTest::TearDown();
  }
  std::string Dir() const { return dir_.Dir(); }
  // The width of the picture texture, which names the file it came from.
  int ShownWidth() const { return backend_.TextureSize(GameState.PictureTexture).first; }
  int WidthOf(int index) const {
    const std::string name = fs::path(PictureList[static_cast<size_t>(index)]).stem().string();
    return std::stoi(name.substr(1));
  }
  // The field's update with the request a finished win reveal raises.
  void NextPicture() {
    GameState.NextPictureRequested = true;
    FreezeBalls();
    field_->Update(160);
  }

  bftest::TTempDir dir_{"bf_pictures"};
  TRecordingBackend backend_;
};

TEST_F(PictureTest, TheScanTakesJpgThenBmpThenTgaFilesAndLogsEach) {
  for (const char* name : {"p1.jpg", "p2.JPG", "p3.bmp", "p4.tga", "notes.txt"})
    std::ofstream(dir_.Path() / name) << "x";
  fs::create_directory(dir_.Path() / "sub.jpg");
  bftest::TLogCapture log(dir_.Path() / "log.txt");
  ScanPictureDirectory(Dir());
  const std::string lines = log.Text();

  ASSERT_EQ(PictureList.size(), 4u);
  std::vector<std::string> jpgs(PictureList.begin(), PictureList.begin() + 2);
  std::sort(jpgs.begin(), jpgs.end());
  EXPECT_EQ(jpgs, (std::vector<std::string>{Dir() + "p1.jpg", Dir() + "p2.JPG"}));
  EXPECT_EQ(PictureList[2], Dir() + "p3.bmp");
  EXPECT_EQ(PictureList[3], Dir() + "p4.tga");

  EXPECT_NE(lines.find("Trace image directory: " + Dir() + "\r\n"), std::string::npos);
  EXPECT_NE(lines.find("Found JPG image: " + Dir() + "p1.jpg\r\n"), std::string::npos);
  EXPECT_NE(lines.find("Found JPG image: " + Dir() + "p2.JPG\r\n"), std::string::npos);
  EXPECT_NE(lines.find("Found BMP image: " + Dir() + "p3.bmp\r\n"), std::string::npos);
  EXPECT_NE(lines.find("Found TGA image: " + Dir() + "p4.tga\r\n"), std::string::npos);
}

TEST_F(PictureTest, AnEmptyOrMissingDirectoryGivesTheDefaultPicture) {
  for (const std::string& dir : {Dir(), Dir() + "missing/"}) {
    PictureList.clear();
    ScanPictureDirectory(dir);
    EXPECT_EQ(PictureList, (std::vector<std::string>{ProgramDir + "data/images/default.bmp"}));
  }
}

TEST_F(PictureTest, RoundsShowThePicturesInListOrderAndEachGameShufflesOnce) {
  for (int w = 1; w <= 3; ++w) WriteTga(dir_.Path() / ("w" + std::to_string(w) + ".tga"), w);
  ScanPictureDirectory(Dir());
  ASSERT_EQ(PictureList.size(), 3u);

  // Each game shuffles the sorted list from its seed alone: a game shows the same pictures in
  // the same order whatever was played before it (a replay shows what the player saw).
  std::vector<std::vector<std::string>> orders;
  for (int game = 0; game < 12; ++game) {
    SCOPED_TRACE(game);
    RandomPinSeed(1000 + game % 6);  // six seeds, each played twice
    StartGame(1);
    EXPECT_EQ(GameState.PictureIndex, 0);
    orders.push_back(PictureList);
    for (int round = 0; round < 4; ++round) {
      EXPECT_EQ(GameState.PictureIndex, round % 3);
      EXPECT_EQ(ShownWidth(), WidthOf(GameState.PictureIndex));
      EXPECT_EQ(backend_.LiveTextures(), 1);  // the last picture was deleted
      const std::vector<std::string> order = PictureList;
      NextPicture();
      EXPECT_EQ(PictureList, order);  // no shuffle within a game
    }
  }
  for (int game = 6; game < 12; ++game) EXPECT_EQ(orders[game], orders[game - 6]) << game;
  EXPECT_NE(std::count(orders.begin(), orders.begin() + 6, orders[0]), 6);  // the seed really shuffles
}

TEST_F(PictureTest, WithOnePictureEveryRoundShowsIt) {
  WriteTga(dir_.Path() / "w2.tga", 2);
  ScanPictureDirectory(Dir());
  StartGame(2);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(GameState.PictureIndex, 0);
    EXPECT_EQ(ShownWidth(), 2);
    NextPicture();
  }
}

TEST_F(PictureTest, AFailedLoadLeavesNoTextureBehind) {
  WriteTga(dir_.Path() / "w1.tga", 1);
  PictureList = {Dir() + "w1.tga", Dir() + "gone.tga"};
  GameState.PictureIndex = -1;
  AdvancePicture(TexturePictureLoader());
  ASSERT_NE(GameState.PictureTexture, 0u);
  const uint32_t old = GameState.PictureTexture;
  AdvancePicture(TexturePictureLoader());
  EXPECT_EQ(GameState.PictureTexture, 0u);
  EXPECT_FALSE(backend_.IsLiveTexture(old));
  // A round without a picture still plays: its regions just show nothing.
  StartGame(1);
  field_->AddRegion(0, 44, 35, -44);
  EXPECT_EQ(field_->Regions.At(0)->Texture, GameState.PictureTexture);
}

}  // namespace
