// What the GL backend hands the driver for a blended quad shown smaller than its texture,
// through the stand-ins of gl_stand_in.h (the view: 100 units onto 1000 pixels both ways).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gl_stand_in.h"
#include "render/genGLBackend.h"
#include "render/genTextureLevels.h"

namespace {

class GLShownLevels : public ::testing::Test {
 protected:
  void SetUp() override { gl = TGLRecord{}; }

  // A 64 x 32 texture, half clear (or opaque, or white with alpha); its texels kept.
  uint32_t MakeTexture(bool opaque = false, bool white = false) {
    texels_.assign(64 * 32 * 4, 0);
    for (size_t i = 0; i < texels_.size(); i += 4) {
      const auto n = static_cast<uint8_t>(i / 4);
      texels_[i] = white ? 255 : n;
      texels_[i + 1] = white ? 255 : static_cast<uint8_t>(n * 3);
      texels_[i + 2] = 255;
      texels_[i + 3] = opaque ? 255 : static_cast<uint8_t>(n * 7);
    }
    return backend.CreateTexture(64, 32, TPixelFormat::RGBA, texels_.data());
  }

  // The whole texture on an upright quad this many pixels wide and half as high.
  void DrawQuad(uint32_t texture, float pixelsWide) {
    const float w = pixelsWide / 20.0f, h = pixelsWide / 40.0f;  // half sizes in units
    const TQuadCorner corners[4] = {{-w, h, 0, 1}, {w, h, 1, 1}, {w, -h, 1, 0}, {-w, -h, 0, 0}};
    backend.BindTexture(texture);
    backend.Quad(corners, 0.0f);
  }

  TGLBackend backend;
  std::vector<uint8_t> texels_;
};

// Shown at 20 x 10 pixels, 3.2 texels a pixel both ways: the first halved level (1.6 a
// pixel) is still larger than shown, the second would not be. It is made once, from the
// texture's own texels, and sampled from the next frame on (a texture's level changes only
// between frames).
TEST_F(GLShownLevels, AShrunkQuadIsDrawnFromTheHalvedLevelMadeOnceFromItsTexels) {
  for (const bool white : {false, true}) {
    gl = TGLRecord{};
    const uint32_t texture = MakeTexture(/*opaque=*/false, white);
    DrawQuad(texture, 20);
    backend.FrameDone();
    DrawQuad(texture, 20);
    DrawQuad(texture, 20);
    backend.FrameDone();
    DrawQuad(texture, 20);
    EXPECT_EQ(gl.quadBaseLevels, (std::vector<GLint>{0, 1, 1, 1})) << "white " << white;
    ASSERT_EQ(gl.levelUploads.size(), 1u) << "white " << white;
    const TGLRecord::TLevelUpload& level = gl.levelUploads[0];
    EXPECT_EQ(level.texture, texture);
    EXPECT_EQ(level.level, 1);
    EXPECT_EQ(level.width, 32);
    EXPECT_EQ(level.height, 16);
    if (white) {
      // Kept as alpha alone, as the texture itself is.
      std::vector<uint8_t> alpha(64 * 32);
      for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = texels_[i * 4 + 3];
      EXPECT_EQ(level.internal, GL_ALPHA8);
      EXPECT_EQ(level.texels, HalvedLevel(alpha.data(), 64, 32, 1));
    } else {
      EXPECT_EQ(level.format, static_cast<GLenum>(GL_RGBA));
      EXPECT_EQ(level.texels, HalvedLevel(texels_.data(), 64, 32, 4));
    }
  }
}

// A texture shown at two sizes in a frame (a title and the lines under it) keeps the level
// the larger needs, so no quad switches it; a quad larger than last frame's is drawn from
// the level it needs at once (never magnified), and the level follows the next frame.
TEST_F(GLShownLevels, ALevelServesAWholeFrameAndAGrowingQuadIsNeverMagnified) {
  const uint32_t texture = MakeTexture();
  struct Frame {
    std::vector<float> widths;      // each quad's width on screen, pixels
    std::vector<GLint> baseLevels;  // the level each is drawn from
  };
  const Frame frames[] = {
      {{64, 20}, {0, 0}},  // full size and a third: level 0 for both, now and next frame
      {{64, 20}, {0, 0}},
      {{20, 16}, {0, 0}},  // only small ones: level 0 still (last frame had a large one)
      {{20, 15}, {1, 1}},  // level 1: the larger of last frame's two needed it
      {{15}, {1}},         // 4.3 texels a pixel allows level 2 only from the next frame
      {{15, 64}, {2, 0}},  // full size: level 0 at once
      {{15}, {0}},
  };
  int frame = 0;
  for (const Frame& f : frames) {
    gl.quadBaseLevels.clear();
    for (const float width : f.widths) DrawQuad(texture, width);
    EXPECT_EQ(gl.quadBaseLevels, f.baseLevels) << "frame " << frame;
    backend.FrameDone();
    ++frame;
  }
  // Each level made once, in turn.
  ASSERT_EQ(gl.levelUploads.size(), 2u);
  EXPECT_EQ(gl.levelUploads[0].level, 1);
  EXPECT_EQ(gl.levelUploads[1].level, 2);
  EXPECT_EQ(gl.levelUploads[1].texels, HalvedLevel(gl.levelUploads[0].texels.data(), 32, 16, 4));
}

// An opaque texture (a picture, a background) is kept and mixed at its full size, and a run
// of sprites draws from the full size its glow was measured on.
TEST_F(GLShownLevels, OpaqueTexturesAndSpriteRunsStayAtFullSize) {
  const uint32_t opaque = MakeTexture(/*opaque=*/true);
  for (int frame = 0; frame < 3; ++frame) {
    DrawQuad(opaque, 8);
    backend.FrameDone();
  }
  EXPECT_TRUE(gl.levelUploads.empty());
  EXPECT_EQ(gl.baseLevels[opaque], 0);

  const uint32_t glow = MakeTexture();
  for (int frame = 0; frame < 2; ++frame) {
    DrawQuad(glow, 8);
    backend.FrameDone();
  }
  EXPECT_EQ(gl.baseLevels[glow], 3);  // 8 texels a pixel
  const TSprite spark{0, 0, 1, 1, TColor{1, 1, 1, 1}};
  backend.AdditiveSprites(glow, &spark, 1);
  EXPECT_EQ(gl.baseLevels[glow], 0);
  EXPECT_EQ(gl.drawFilters.size(), 1u);
}

// A driver that cannot give a texture's texels back keeps drawing it at its full size, and is
// not asked again every frame.
TEST_F(GLShownLevels, ATextureWhoseTexelsCannotBeReadStaysAtFullSizeAndIsNotReadAgain) {
  const uint32_t texture = MakeTexture();
  gl.texelReadsFail = true;
  for (int frame = 0; frame < 4; ++frame) {
    DrawQuad(texture, 20);
    backend.FrameDone();
  }
  EXPECT_EQ(gl.texelReads, 1);
  EXPECT_TRUE(gl.levelUploads.empty());
  EXPECT_EQ(gl.quadBaseLevels, (std::vector<GLint>{0, 0, 0, 0}));

  // Reads that fail after a level was made: the texture goes back to its full size, so a
  // quad shown larger later is not drawn from the smaller level.
  gl = TGLRecord{};
  const uint32_t other = MakeTexture();
  for (const float width : {20.0f, 20.0f, 10.0f, 10.0f, 64.0f}) {
    gl.texelReadsFail = width == 10.0f;
    DrawQuad(other, width);
    backend.FrameDone();
  }
  EXPECT_EQ(gl.quadBaseLevels, (std::vector<GLint>{0, 1, 1, 0, 0}));
  EXPECT_EQ(gl.baseLevels[other], 0);
}

}  // namespace
