// What the GL backend's sprite batch and quads hand the driver, through the stand-ins of
// gl_stand_in.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "gl_stand_in.h"
#include "render/genGLBackend.h"

namespace {

class GLSpriteBatch : public ::testing::Test {
 protected:
  void SetUp() override { gl = TGLRecord{}; }
  TGLBackend backend;
};

// A translate per sprite made the driver keep a block of its memory for every sprite until
// the frame was drawn, so a frame of a few thousand sparks held over 100 MB, and a call per
// corner cost a third of the run. However many sprites a run holds, it costs the driver one
// array drawn, no matrix change, and leaves no client array on for the quads after it.
TEST_F(GLSpriteBatch, ARunOfSpritesIsOneArrayWithNoMatrixChangePerSprite) {
  for (const size_t count : {size_t{1}, size_t{40}, size_t{3000}}) {
    gl = TGLRecord{};
    std::vector<TSprite> sprites(count);
    for (size_t i = 0; i < count; ++i) {
      const float f = static_cast<float>(i);
      sprites[i] = TSprite{f * 0.03f - 45.0f, 40.0f - f * 0.025f, 2.5f, 2.5f, TColor{1, 0.5f, 0.25f, 1}};
    }
    backend.AdditiveSprites(7, sprites.data(), sprites.size());
    EXPECT_EQ(gl.vertices.size(), 4 * count) << count << " sprites";
    EXPECT_EQ(gl.arrayDraws, 1) << count << " sprites";
    EXPECT_EQ(gl.begins, 0) << count << " sprites";
    EXPECT_EQ(gl.enabledArrays, 0) << count << " sprites";
    EXPECT_TRUE(gl.callOutsidePrimitive) << count << " sprites";
    EXPECT_EQ(gl.matrixChanges, 0) << count << " sprites";
    EXPECT_EQ(gl.bound, 7u);
    EXPECT_EQ(gl.blendSource, static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_EQ(gl.blendDestination, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
  }
}

// Each sprite that can show is an upright quad around its centre, in its own colour, its
// picture the right way up; black ones (they add nothing), clear ones and ones wholly
// outside the view are left out.
TEST_F(GLSpriteBatch, EachVisibleSpriteIsAnUprightQuadAroundItsCentreInItsColour) {
  const TColor orange{1, 0.5f, 0, 1}, grey{0.3f, 0.3f, 0.3f, 0.5f};
  const TSprite sprites[] = {
      {10, -5, 2, 3, orange},
      {0, 0, 3, 3, TColor{0, 0, 0, 1}},  // black
      {0, 0, 3, 3, TColor{1, 1, 1, 0}},  // clear
      {60, 0, 2, 2, orange},             // wholly beyond the right edge
      {49, -49, 2.5f, 1.5f, grey},       // straddles a corner: kept
  };
  backend.AdditiveSprites(3, sprites, std::size(sprites));
  struct TCorner {
    float x, y, s, t;
  };
  const TCorner first[4] = {{8, -2, 0, 1}, {12, -2, 1, 1}, {12, -8, 1, 0}, {8, -8, 0, 0}};
  const TCorner last[4] = {
      {46.5f, -47.5f, 0, 1}, {51.5f, -47.5f, 1, 1}, {51.5f, -50.5f, 1, 0}, {46.5f, -50.5f, 0, 0}};
  ASSERT_EQ(gl.vertices.size(), 8u);
  for (int i = 0; i < 4; ++i) {
    const TRecordedVertex& a = gl.vertices[i];
    EXPECT_FLOAT_EQ(a.x, first[i].x);
    EXPECT_FLOAT_EQ(a.y, first[i].y);
    EXPECT_EQ(a.s, first[i].s);
    EXPECT_EQ(a.t, first[i].t);
    EXPECT_EQ(a.colour.g, orange.g);
    const TRecordedVertex& b = gl.vertices[4 + i];
    EXPECT_FLOAT_EQ(b.x, last[i].x);
    EXPECT_FLOAT_EQ(b.y, last[i].y);
    EXPECT_EQ(b.s, last[i].s);
    EXPECT_EQ(b.t, last[i].t);
    EXPECT_EQ(b.colour.a, grey.a);
    EXPECT_EQ(b.colour.r, grey.r);
  }
}

// Soft glows drawn at about their texture's size are sampled from the nearest texel (a third
// of the sparks' cost on llvmpipe), but only while the run is drawn: the texture is filtered
// again for any other quad of it, and a run with nothing to draw leaves the texture alone.
// A texture with sharp steps (a star's thin rays) stays filtered.
TEST_F(GLSpriteBatch, SoftGlowsAreSampledNearestAndTheirTextureIsFilteredAgainAfterThem) {
  const std::vector<uint8_t> soft(4 * 4, 200);
  // A thin bright ray beside black: drawn from its nearest texels it would crawl.
  const std::vector<uint8_t> ray = {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255};
  const uint32_t glow = backend.CreateTexture(2, 2, TPixelFormat::RGBA, soft.data());
  const uint32_t star = backend.CreateTexture(2, 2, TPixelFormat::RGBA, ray.data());
  const std::pair<GLint, GLint> filtered{GL_LINEAR, GL_LINEAR}, nearest{GL_NEAREST, GL_NEAREST};
  ASSERT_EQ(gl.filters[glow], filtered);
  const TSprite lit{0, 0, 2, 2, TColor{1, 1, 1, 1}}, black{0, 0, 2, 2, TColor{0, 0, 0, 1}};
  backend.AdditiveSprites(glow, &lit, 1);
  backend.AdditiveSprites(star, &lit, 1);
  ASSERT_EQ(gl.drawFilters.size(), 2u);
  EXPECT_EQ(gl.drawFilters[0], nearest);
  EXPECT_EQ(gl.drawFilters[1], filtered);
  EXPECT_EQ(gl.filters[glow], filtered);
  EXPECT_EQ(gl.filters[star], filtered);
  backend.AdditiveSprites(glow, &black, 1);
  EXPECT_EQ(gl.drawFilters.size(), 2u);
  EXPECT_EQ(gl.filters[glow], filtered);
}

// A texture of 2 x 2 texels of one alpha each, colour where alpha is not 0 (or everywhere).
uint32_t Upload(TGLBackend& backend, std::initializer_list<uint8_t> alphas, bool colourWhereClear = false) {
  std::vector<uint8_t> texels;
  for (uint8_t a : alphas) {
    const uint8_t c = (a != 0 || colourWhereClear) ? 200 : 0;
    texels.insert(texels.end(), {c, c, c, a});
  }
  return backend.CreateTexture(2, 2, TPixelFormat::RGBA, texels.data());
}

// Blending changes no pixel of an opaque texture at full alpha; it is off for such a quad
// alone and back on for whatever follows it. The alpha test (alpha above 0) is on only where
// it could change a pixel: under additive blending, for a texture with colour where it is
// clear (under source-alpha blending a clear fragment leaves the pixel as it was).
TEST_F(GLSpriteBatch, BlendingAndTheAlphaTestAreOnOnlyWhereTheyCanChangeAPixel) {
  const uint32_t opaque = Upload(backend, {255, 255, 255, 255});
  const uint32_t soft = Upload(backend, {255, 255, 254, 255});
  const uint32_t glow = Upload(backend, {0, 255, 128, 0});
  const uint32_t tinted = Upload(backend, {0, 255, 128, 0}, /*colourWhereClear=*/true);
  const TQuadCorner corners[4] = {{-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}, {-1, -1, 0, 0}};
  struct TCase {
    uint32_t texture;
    float alpha;
    TBlendMode blend;
    bool blended, alphaTest;
  } cases[] = {
      {opaque, 1.0f, TBlendMode::Alpha, false, false},   {soft, 1.0f, TBlendMode::Alpha, true, false},
      {opaque, 0.5f, TBlendMode::Alpha, true, false},    {tinted, 1.0f, TBlendMode::Alpha, true, false},
      {tinted, 1.0f, TBlendMode::Additive, true, true},  {glow, 1.0f, TBlendMode::Additive, true, false},
      {opaque, 1.0f, TBlendMode::Additive, true, false}, {opaque, 1.0f, TBlendMode::Alpha, false, false},
      {0, 1.0f, TBlendMode::Alpha, true, false},         {tinted, 0.5f, TBlendMode::Additive, true, true},
  };
  for (const TCase& c : cases) {
    gl.quadStates.clear();
    backend.BindTexture(c.texture);
    backend.SetColor({1, 1, 1, c.alpha});
    backend.SetBlend(c.blend);
    backend.Quad(corners, 0);
    ASSERT_EQ(gl.quadStates.size(), 1u);
    EXPECT_EQ(gl.quadStates[0].first, c.blended) << "texture " << c.texture << ", alpha " << c.alpha;
    EXPECT_EQ(gl.quadStates[0].second, c.alphaTest) << "texture " << c.texture << ", alpha " << c.alpha;
  }
  // A sprite run after an opaque quad blends again; the test is on for its run only where a
  // clear texel has colour, and a quad after the run gets the state it needs itself.
  const TSprite sprite{0, 0, 2, 2, TColor{1, 1, 1, 1}};
  for (const auto& [texture, testOn] : {std::pair{glow, false}, std::pair{tinted, true}}) {
    backend.SetBlend(TBlendMode::Alpha);
    backend.SetColor({1, 1, 1, 1});
    backend.BindTexture(opaque);
    backend.Quad(corners, 0);
    gl.quadStates.clear();
    backend.AdditiveSprites(texture, &sprite, 1);
    backend.BindTexture(soft);
    backend.Quad(corners, 0);
    ASSERT_EQ(gl.quadStates.size(), 2u);
    EXPECT_TRUE(gl.quadStates[0].first) << "texture " << texture;
    EXPECT_EQ(gl.quadStates[0].second, testOn) << "texture " << texture;
    EXPECT_TRUE(gl.quadStates[1].first) << "texture " << texture;
    EXPECT_FALSE(gl.quadStates[1].second) << "texture " << texture;
  }
}

// A texture white in every texel (the fonts) says everything with its alpha: it goes up as an
// alpha-only texture, a quarter of the memory, and samples to the same tinted colour. One texel
// a shade off white keeps the whole texture in colour.
TEST_F(GLSpriteBatch, OnlyTexturesWhiteInEveryTexelGoUpAsAlphaAlone) {
  struct TCase {
    std::vector<uint8_t> texels;
    TPixelFormat format;
    GLint internal;
  } cases[] = {
      {{255, 255, 255, 0, 255, 255, 255, 90, 255, 255, 255, 200, 255, 255, 255, 255},
       TPixelFormat::RGBA,
       GL_ALPHA8},
      {{255, 255, 255, 0, 255, 255, 255, 90, 255, 254, 255, 200, 255, 255, 255, 255},
       TPixelFormat::RGBA,
       GL_RGBA},
      {{0, 0, 0, 0, 255, 255, 255, 90, 255, 255, 255, 200, 255, 255, 255, 255}, TPixelFormat::RGBA, GL_RGBA},
      {{255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}, TPixelFormat::RGB, 3},
  };
  for (const TCase& c : cases) {
    EXPECT_NE(backend.CreateTexture(2, 2, c.format, c.texels.data()), 0u);
    EXPECT_EQ(gl.uploadedFormat, c.internal);
    const std::vector<uint8_t> expected =
        c.internal == GL_ALPHA8 ? std::vector<uint8_t>{0, 90, 200, 255} : c.texels;
    EXPECT_EQ(gl.uploaded, expected);
  }
}

// A run reads its texture's texels once to know how far its light reaches, and draws a dim
// sprite only as large as its light shows. A deleted texture's measure goes with it: GL may
// give the name to a new texture, which is measured anew.
TEST_F(GLSpriteBatch, DimSpritesShrinkToTheirTexturesLightAndADeletedTextureIsMeasuredAnew) {
  // 8 x 8 texels: a bright 2 x 2 middle on a rim of 3s.
  std::vector<uint8_t> middle(8 * 8 * 4, 3);
  for (int y = 3; y <= 4; ++y) {
    for (int x = 3; x <= 4; ++x) std::fill_n(&middle[(y * 8 + x) * 4], 4, uint8_t{255});
  }
  const uint32_t glow = backend.CreateTexture(8, 8, TPixelFormat::RGBA, middle.data());
  // A white sprite shows the rim's 3s too; one at a tenth adds too little there to show.
  const TSprite white{0, 0, 4, 4, TColor{1, 1, 1, 1}}, dim{0, 0, 4, 4, TColor{0.1f, 0.1f, 0.1f, 1}};
  backend.AdditiveSprites(glow, &white, 1);
  backend.AdditiveSprites(glow, &dim, 1);
  ASSERT_EQ(gl.vertices.size(), 8u);
  EXPECT_EQ(gl.vertices[0].s, 0.0f);
  EXPECT_FLOAT_EQ(gl.vertices[0].x, -4.0f);
  // The middle starts 3 texels in; one stays for the filter: 2 of 8 go.
  EXPECT_FLOAT_EQ(gl.vertices[4].s, 0.25f);
  EXPECT_FLOAT_EQ(gl.vertices[4].x, -2.0f);
  EXPECT_FLOAT_EQ(gl.vertices[4].y, 2.0f);

  backend.DeleteTexture(glow);
  gl.nextName = glow;
  const std::vector<uint8_t> even(8 * 8 * 4, 255);
  ASSERT_EQ(backend.CreateTexture(8, 8, TPixelFormat::RGBA, even.data()), glow);
  gl.vertices.clear();
  backend.AdditiveSprites(glow, &dim, 1);
  ASSERT_EQ(gl.vertices.size(), 4u);
  EXPECT_EQ(gl.vertices[0].s, 0.0f);
  EXPECT_FLOAT_EQ(gl.vertices[0].x, -4.0f);
}

// A large opaque quad drawn the same way in two frames running is copied from the frame on
// the second, and put back from the copy while it stays the same: the same corners, the copy
// bound, each corner's texture coordinate where it lands in the copy. Anything that shapes
// its pixels differently draws it anew; a copy no frame used is let go, and so is one whose
// texture is deleted. Quads that change every frame, or are small, are never copied.
TEST_F(GLSpriteBatch, AnOpaqueQuadDrawnTheSameWayIsCopiedOnceAndPutBackUntilItChanges) {
  std::vector<uint8_t> texels(4 * 4 * 4, 255);
  const uint32_t picture = backend.CreateTexture(4, 4, TPixelFormat::RGBA, texels.data());
  // -25..25 scene units: window pixels 250..750 of the 1000 x 1000 viewport.
  const TQuadCorner corners[4] = {{-25, 25, 0, 1}, {25, 25, 1, 1}, {25, -25, 1, 0}, {-25, -25, 0, 0}};
  auto drawFrame = [&](const TQuadCorner(&quad)[4], float alpha) {
    gl.quadTextures.clear();
    gl.vertices.clear();
    backend.BindTexture(picture);
    backend.SetColor({1, 1, 1, alpha});
    backend.Quad(quad, 0);
    backend.FrameDone();
  };
  drawFrame(corners, 1.0f);
  EXPECT_TRUE(gl.copies.empty()) << "copied on its first frame";
  drawFrame(corners, 1.0f);
  ASSERT_EQ(gl.copies.size(), 1u);
  EXPECT_EQ(gl.copies[0], (std::vector<GLint>{250, 250, 500, 500}));
  ASSERT_EQ(gl.quadTextures.size(), 1u);
  EXPECT_EQ(gl.quadTextures[0], picture) << "the frame that copies draws it";
  for (int frame = 0; frame < 3; ++frame) {
    drawFrame(corners, 1.0f);
    ASSERT_EQ(gl.quadTextures.size(), 1u);
    const GLuint copy = gl.quadTextures[0];
    EXPECT_NE(copy, picture) << "put back from the copy";
    ASSERT_EQ(gl.vertices.size(), 4u);
    const float st[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(gl.vertices[i].x, corners[i].x);
      EXPECT_EQ(gl.vertices[i].y, corners[i].y);
      EXPECT_FLOAT_EQ(gl.vertices[i].s, st[i][0]);
      EXPECT_FLOAT_EQ(gl.vertices[i].t, st[i][1]);
    }
  }
  EXPECT_EQ(gl.copies.size(), 1u);
  const GLuint copy = gl.quadTextures[0];

  // Half faded: blended over what is under it, so drawn; the copy no frame used goes.
  drawFrame(corners, 0.5f);
  EXPECT_EQ(gl.quadTextures, std::vector<GLuint>{picture});
  drawFrame(corners, 0.5f);
  EXPECT_EQ(std::count(gl.deleted.begin(), gl.deleted.end(), copy), 1);
  EXPECT_EQ(gl.copies.size(), 1u);

  // Moving every frame: never copied.
  for (int frame = 0; frame < 4; ++frame) {
    const float shift = static_cast<float>(frame);
    const TQuadCorner moved[4] = {
        {-25 + shift, 25, 0, 1}, {25 + shift, 25, 1, 1}, {25 + shift, -25, 1, 0}, {-25 + shift, -25, 0, 0}};
    drawFrame(moved, 1.0f);
    EXPECT_EQ(gl.quadTextures, std::vector<GLuint>{picture}) << "frame " << frame;
  }
  EXPECT_EQ(gl.copies.size(), 1u);

  // Small (5 x 5 pixels): drawn each time, never copied.
  const TQuadCorner small[4] = {{0, 0.5f, 0, 1}, {0.5f, 0.5f, 1, 1}, {0.5f, 0, 1, 0}, {0, 0, 0, 0}};
  for (int frame = 0; frame < 3; ++frame) drawFrame(small, 1.0f);
  EXPECT_EQ(gl.quadTextures, std::vector<GLuint>{picture});
  EXPECT_EQ(gl.copies.size(), 1u);

  // Kept again, then its texture deleted: the copy goes with it, and a new texture under the
  // same name is drawn, not put back.
  for (int frame = 0; frame < 3; ++frame) drawFrame(corners, 1.0f);
  ASSERT_EQ(gl.copies.size(), 2u);
  const GLuint secondCopy = gl.quadTextures[0];
  EXPECT_NE(secondCopy, picture);
  backend.DeleteTexture(picture);
  EXPECT_EQ(std::count(gl.deleted.begin(), gl.deleted.end(), secondCopy), 1);
  gl.nextName = picture;
  ASSERT_EQ(backend.CreateTexture(4, 4, TPixelFormat::RGBA, texels.data()), picture);
  drawFrame(corners, 1.0f);
  EXPECT_EQ(gl.quadTextures, std::vector<GLuint>{picture});
}

// A menu's background is put back from its copy and its turning pattern blended over the
// whole view: one pass does both, the copy on the first unit texel for pixel (each corner's
// coordinates are where it lands in the view) and the pattern on the second with its own,
// blending off. Anything else after the backdrop (a small quad, a tinted layer, sprites, the
// end of the frame) has it put back first, on its own; so does a driver older than GL 1.3.
TEST_F(GLSpriteBatch, ALayerOverTheWholeViewIsMixedWithTheKeptBackdropInOnePass) {
  std::vector<uint8_t> opaque(4 * 4 * 4, 255), pattern(4 * 4 * 4, 200);
  for (size_t i = 3; i < pattern.size(); i += 4) pattern[i] = 40;
  const uint32_t background = backend.CreateTexture(4, 4, TPixelFormat::RGBA, opaque.data());
  const uint32_t turning = backend.CreateTexture(4, 4, TPixelFormat::RGBA, pattern.data());
  const TQuadCorner view[4] = {{-50, 50, 0, 1}, {50, 50, 1, 1}, {50, -50, 1, 0}, {-50, -50, 0, 0}};
  // 150 units turned a quarter: its corners land at (0, 106) and round.
  const float h = 75.0f * 1.41421356f;
  const TQuadCorner turned[4] = {{0, h, 0, 1}, {h, 0, 1, 1}, {0, -h, 1, 0}, {-h, 0, 0, 0}};
  const TQuadCorner small[4] = {{-5, 5, 0, 1}, {5, 5, 1, 1}, {5, -5, 1, 0}, {-5, -5, 0, 0}};
  const TSprite spark{0, 0, 2, 2, TColor{1, 1, 1, 1}};
  enum class TNext { Layer, TintedLayer, SmallQuad, Sprites, Nothing };
  auto frameOf = [&](TGLBackend& drawing, TNext next) {
    gl.quadTextures.clear();
    gl.quadUnit1.clear();
    gl.quadStates.clear();
    gl.vertices.clear();
    drawing.BindTexture(background);
    drawing.SetColor({1, 1, 1, 1});
    drawing.Backdrop(view);
    drawing.BindTexture(turning);
    drawing.SetColor({1, 1, 1, next == TNext::TintedLayer ? 0.5f : 1.0f});
    if (next == TNext::Layer || next == TNext::TintedLayer) drawing.Quad(turned, 0);
    if (next == TNext::SmallQuad) drawing.Quad(small, 0);
    if (next == TNext::Sprites) drawing.AdditiveSprites(turning, &spark, 1);
    drawing.FrameDone();
  };
  auto frame = [&](TNext next) { frameOf(backend, next); };
  frame(TNext::Layer);  // the backdrop is drawn and copied; the layer blended over it
  ASSERT_EQ(gl.copies.size(), 1u);
  ASSERT_EQ(gl.quadTextures, (std::vector<GLuint>{background, turning}));

  frame(TNext::Layer);
  ASSERT_EQ(gl.quadTextures.size(), 1u) << "one pass";
  EXPECT_NE(gl.quadTextures[0], background) << "the copy on the first unit";
  EXPECT_EQ(gl.quadUnit1[0], std::make_pair(GLuint{turning}, true));
  EXPECT_EQ(gl.quadStates[0], std::make_pair(false, false)) << "nothing blended, nothing tested";
  ASSERT_EQ(gl.vertices.size(), 4u);
  // Scene units -50..50 are the view's 0..1.
  const float far = (h / 50.0f + 1.0f) / 2.0f, near = 1.0f - far;
  const float landsAt[4][2] = {{0.5f, far}, {far, 0.5f}, {0.5f, near}, {near, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(gl.vertices[i].s, landsAt[i][0], 1e-5f) << "corner " << i;
    EXPECT_NEAR(gl.vertices[i].t, landsAt[i][1], 1e-5f) << "corner " << i;
    EXPECT_EQ(gl.vertices[i].s1, turned[i].s) << "corner " << i;
    EXPECT_EQ(gl.vertices[i].t1, turned[i].t) << "corner " << i;
  }
  EXPECT_FALSE(gl.unit1Enabled) << "the second unit is off again";
  EXPECT_EQ(gl.activeUnit, static_cast<GLenum>(GL_TEXTURE0));
  EXPECT_EQ(gl.bound, turning) << "the layer's texture bound again";
  const GLuint copyName = gl.quadTextures[0];

  struct TCase {
    const char* what;
    TNext next;
    std::vector<GLuint> drawn;  // the first unit's texture at each glBegin
  } cases[] = {
      {"a tinted layer", TNext::TintedLayer, {copyName, turning}},
      {"a small quad", TNext::SmallQuad, {copyName, turning}},
      {"sprites", TNext::Sprites, {copyName}},
      {"nothing more", TNext::Nothing, {copyName}},
  };
  for (const TCase& c : cases) {
    frame(c.next);
    EXPECT_EQ(gl.quadTextures, c.drawn) << c.what;
    for (const auto& unit1 : gl.quadUnit1) EXPECT_FALSE(unit1.second) << c.what;
  }
  gl.version = "1.1 (stand-in)";
  TGLBackend older;
  for (int i = 0; i < 2; ++i) frameOf(older, TNext::Layer);
  ASSERT_EQ(gl.quadTextures.size(), 2u) << "GL 1.1: the backdrop, then the layer";
  EXPECT_EQ(gl.quadTextures[1], turning);
  for (const auto& unit1 : gl.quadUnit1) EXPECT_FALSE(unit1.second);
}

// A won round's picture over the kept backdrop of the game screen: once a frame has put the
// backdrop back from its copy and drawn the picture over it, the next frames put the
// backdrop back around the pixels the picture stood on (four bands, scissored) and
// the picture is drawn there alone: held, opaque over whatever the hole holds; fading, mixed
// with the kept backdrop in one pass, blending off, from a copy of its pixels at full alpha
// (its hold's, or one made on its first faded frame), so nothing is filtered. Whatever else
// would draw in the hole first (a quad there, sprites, the end of the frame, the picture
// moved or tinted; and for a fading one, a quad under its edge, which the one pass would
// wipe out) has the backdrop put back in the hole before it.
TEST_F(GLSpriteBatch, ALargeLayerOverTheKeptBackdropLeavesAHoleWhereItStoodLastFrame) {
  std::vector<uint8_t> opaque(4 * 4 * 4, 255), glyphs(4 * 4 * 4, 120);
  const uint32_t background = backend.CreateTexture(4, 4, TPixelFormat::RGBA, opaque.data());
  const uint32_t picture = backend.CreateTexture(4, 4, TPixelFormat::RGBA, opaque.data());
  const uint32_t font = backend.CreateTexture(4, 4, TPixelFormat::RGBA, glyphs.data());
  const TQuadCorner view[4] = {{-50, 50, 0, 1}, {50, 50, 1, 1}, {50, -50, 1, 0}, {-50, -50, 0, 0}};
  // The panel at the left, the picture over window pixels 250..750 both ways.
  const TQuadCorner panel[4] = {{-48, 10, 0, 1}, {-30, 10, 1, 1}, {-30, -10, 1, 0}, {-48, -10, 0, 0}};
  const TQuadCorner field[4] = {{-25, 25, 0, 1}, {25, 25, 1, 1}, {25, -25, 1, 0}, {-25, -25, 0, 0}};
  const TQuadCorner moved[4] = {{-20, 25, 0, 1}, {30, 25, 1, 1}, {30, -25, 1, 0}, {-20, -25, 0, 0}};
  const TQuadCorner inHole[4] = {{0, 5, 0, 1}, {5, 5, 1, 1}, {5, 0, 1, 0}, {0, 0, 0, 0}};
  // Window pixel column 250: under the picture's edge, just outside the hole.
  const TQuadCorner atEdge[4] = {{-25, 5, 0, 1}, {-24.95f, 5, 1, 1}, {-24.95f, 0, 1, 0}, {-25, 0, 0, 0}};
  const TSprite spark{0, 0, 2, 2, TColor{1, 1, 1, 1}};
  enum class TFirst { Nothing, QuadInHole, QuadAtEdge, Sprites };
  struct TFrame {
    TColor colour{1, 1, 1, 1};
    const TQuadCorner (*layer)[4] = nullptr;
    TFirst first = TFirst::Nothing;
    uint32_t texture = 0;  // the picture unless given
  };
  auto draw = [&](const TFrame& frame) {
    gl.quadTextures.clear();
    gl.quadUnit1.clear();
    gl.quadStates.clear();
    gl.quadScissors.clear();
    gl.vertices.clear();
    backend.BindTexture(background);
    backend.SetColor({1, 1, 1, 1});
    backend.Backdrop(view);
    backend.BindTexture(font);
    backend.Quad(panel, 0);
    if (frame.first == TFirst::QuadInHole) backend.Quad(inHole, 0);
    if (frame.first == TFirst::QuadAtEdge) backend.Quad(atEdge, 0);
    if (frame.first == TFirst::Sprites) backend.AdditiveSprites(font, &spark, 1);
    backend.BindTexture(frame.texture != 0 ? frame.texture : picture);
    backend.SetColor(frame.colour);
    if (frame.layer) backend.Quad(*frame.layer, 0);
    backend.FrameDone();
  };
  const std::vector<GLint> hole{251, 251, 498, 498};
  const std::vector<std::vector<GLint>> around{
      {0, 0, 1000, 251}, {0, 749, 1000, 251}, {0, 251, 251, 498}, {749, 251, 251, 498}};
  const TFrame held{{1, 1, 1, 1}, &field}, faded{{1, 1, 1, 0.5f}, &field};

  draw(held);  // the backdrop drawn and copied
  draw(held);  // put back whole; the picture's place noted
  draw(held);
  ASSERT_GE(gl.quadScissors.size(), 4u);
  const GLuint copy = gl.quadTextures[0];
  EXPECT_NE(copy, background);
  EXPECT_EQ(std::vector<std::vector<GLint>>(gl.quadScissors.begin(), gl.quadScissors.begin() + 4), around);
  // Held: the picture (put back from its own kept copy by now) is drawn over the hole.
  const GLuint heldCopy = gl.quadTextures.back();
  EXPECT_NE(heldCopy, copy);
  EXPECT_NE(heldCopy, picture);
  EXPECT_TRUE(gl.quadScissors.back().empty());
  ASSERT_GE(gl.vertices.size(), 4u);
  EXPECT_EQ(gl.vertices[gl.vertices.size() - 4].x, field[0].x);
  EXPECT_EQ(std::count(gl.quadScissors.begin(), gl.quadScissors.end(), hole), 0) << "nothing put back in it";

  // Fading: one pass with the kept backdrop on the second unit, from the copy of the held
  // picture (its corners at the copy's corners). One never held is drawn once at full
  // alpha and copied first, then mixed from that copy as well, which its hold puts back.
  const float landsAt[4][2] = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}};
  const float copyCorners[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const uint32_t neverHeld = backend.CreateTexture(4, 4, TPixelFormat::RGBA, opaque.data());
  const GLuint madeWhileFading = gl.nextName;
  const size_t copiesBefore = gl.copies.size();
  const struct {
    uint32_t texture;
    GLuint drawnFrom;
    size_t copiesTaken;
  } fades[] = {{picture, heldCopy, 0},
               {picture, heldCopy, 0},
               {neverHeld, madeWhileFading, 1},
               {neverHeld, madeWhileFading, 1}};
  for (const auto& fade : fades) {
    draw({{1, 1, 1, 0.5f}, &field, TFirst::Nothing, fade.texture});
    ASSERT_EQ(gl.quadTextures.back(), fade.drawnFrom);
    EXPECT_EQ(gl.copies.size() - copiesBefore, fade.copiesTaken);
    EXPECT_EQ(gl.quadUnit1.back(), std::make_pair(copy, true)) << "the kept backdrop on the second unit";
    EXPECT_EQ(gl.quadStates.back(), std::make_pair(false, false)) << "nothing blended, nothing tested";
    ASSERT_GE(gl.vertices.size(), 4u);
    const TRecordedVertex* last = &gl.vertices[gl.vertices.size() - 4];
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(last[i].s, copyCorners[i][0]) << "corner " << i;
      EXPECT_FLOAT_EQ(last[i].t, copyCorners[i][1]) << "corner " << i;
      EXPECT_FLOAT_EQ(last[i].s1, landsAt[i][0]) << "corner " << i;
      EXPECT_FLOAT_EQ(last[i].t1, landsAt[i][1]) << "corner " << i;
    }
    EXPECT_FALSE(gl.unit1Enabled);
    EXPECT_EQ(gl.activeUnit, static_cast<GLenum>(GL_TEXTURE0));
    EXPECT_EQ(gl.bound, fade.texture) << "its texture bound again";
    EXPECT_EQ(std::count(gl.quadScissors.begin(), gl.quadScissors.end(), hole), 0);
  }
  draw({{1, 1, 1, 1}, &field, TFirst::Nothing, neverHeld});
  EXPECT_EQ(gl.quadTextures.back(), madeWhileFading);

  struct TCase {
    const char* what;
    TFrame frame;
  } cases[] = {
      {"no picture", {{1, 1, 1, 1}, nullptr}},
      {"a quad in the hole first", {{1, 1, 1, 0.5f}, &field, TFirst::QuadInHole}},
      {"a quad under the picture's edge first", {{1, 1, 1, 0.5f}, &field, TFirst::QuadAtEdge}},
      {"sprites first", {{1, 1, 1, 0.5f}, &field, TFirst::Sprites}},
      {"the picture moved", {{1, 1, 1, 0.5f}, &moved}},
      {"the picture tinted", {{1, 0.5f, 1, 0.5f}, &field}},
  };
  for (const TCase& c : cases) {
    draw(faded);  // the hole is where the field's picture stood
    draw(c.frame);
    const auto putBack = std::find(gl.quadScissors.begin(), gl.quadScissors.end(), hole);
    ASSERT_NE(putBack, gl.quadScissors.end()) << c.what << ": the backdrop goes back in the hole";
    EXPECT_EQ(gl.quadTextures[static_cast<size_t>(putBack - gl.quadScissors.begin())], copy) << c.what;
    if (c.frame.layer) {
      // Whatever came first drew after the put-back, and so did the picture, blended.
      EXPECT_LT(putBack - gl.quadScissors.begin(), static_cast<long>(gl.quadScissors.size()) - 1) << c.what;
      EXPECT_EQ(gl.quadTextures.back(), picture) << c.what;
      EXPECT_EQ(gl.quadStates.back().first, true) << c.what << ": blended as always";
    }
    for (const auto& unit1 : gl.quadUnit1) EXPECT_FALSE(unit1.second) << c.what;
  }
}

// A kept copy (the backdrop, a large opaque quad) is put back by a fragment program that only
// fetches the texel, where the driver has one: the fixed pipeline divides the coordinates by
// q at every pixel, which keeps llvmpipe off its copying path. A layer mixed with the kept
// backdrop in one pass is drawn by a program that mixes them in one LRP, which llvmpipe does
// for less than the combiner. Each program is made once and is off again for everything
// else; a driver without the extension (a longer name that starts with it does not count) or
// one that refuses the programs, and a backend given no way to find the entry points, draw
// those passes by the fixed pipeline as before.
TEST_F(GLSpriteBatch, KeptCopiesAndTheMenusMixAreDrawnByTheirOwnProgramsWhereTheDriverHasThem) {
  const std::vector<uint8_t> opaque(4 * 4 * 4, 255), glyphs(4 * 4 * 4, 120);
  const TQuadCorner view[4] = {{-50, 50, 0, 1}, {50, 50, 1, 1}, {50, -50, 1, 0}, {-50, -50, 0, 0}};
  const TQuadCorner small[4] = {{-5, 5, 0, 1}, {5, 5, 1, 1}, {5, -5, 1, 0}, {-5, -5, 0, 0}};
  const TQuadCorner large[4] = {{-25, 25, 0, 1}, {25, 25, 1, 1}, {25, -25, 1, 0}, {-25, -25, 0, 0}};
  const struct {
    const char* what;
    const char* extensions;
    GLint errorAt;
    bool loader;
    bool plain;  // the copies and the mix drawn by their programs
    int made;    // programs handed a text (each tried once)
  } cases[] = {
      {"the driver has it", "GL_ARB_multitexture GL_ARB_fragment_program GL_EXT_bgra", -1, true, true, 2},
      {"only a longer name", "GL_ARB_fragment_program_shadow", -1, true, false, 0},
      {"the driver refuses them", "GL_ARB_fragment_program", 12, true, false, 2},
      {"no loader", "GL_ARB_fragment_program", -1, false, false, 0},
  };
  for (const auto& c : cases) {
    gl = TGLRecord{};
    gl.extensions = c.extensions;
    gl.programErrorAt = c.errorAt;
    TGLBackend drawing(c.loader ? StandInProcs : nullptr);
    const uint32_t background = drawing.CreateTexture(4, 4, TPixelFormat::RGBA, opaque.data());
    const uint32_t font = drawing.CreateTexture(4, 4, TPixelFormat::RGBA, glyphs.data());
    // The kept background, then a layer over it.
    auto menuFrame = [&](uint32_t layer, const TQuadCorner(&quad)[4]) {
      gl.quadTextures.clear();
      gl.quadPrograms.clear();
      gl.quadProgramTexts.clear();
      drawing.BindTexture(background);
      drawing.SetColor({1, 1, 1, 1});
      drawing.Backdrop(view);
      drawing.BindTexture(layer);
      drawing.Quad(quad, 0);
      drawing.FrameDone();
    };
    menuFrame(font, small);  // drawn and copied
    menuFrame(font, small);
    ASSERT_EQ(gl.quadTextures.size(), 2u) << c.what;
    EXPECT_NE(gl.quadTextures[0], background) << c.what << ": the backdrop from its copy";
    EXPECT_EQ(gl.quadPrograms, (std::vector<bool>{c.plain, false})) << c.what;

    const uint32_t picture = drawing.CreateTexture(4, 4, TPixelFormat::RGBA, opaque.data());
    for (int frame = 0; frame < 3; ++frame) {  // drawn, drawn and copied, put back
      gl.quadTextures.clear();
      gl.quadPrograms.clear();
      drawing.BindTexture(picture);
      drawing.SetColor({1, 1, 1, 1});
      drawing.Quad(large, 0);
      drawing.FrameDone();
    }
    ASSERT_EQ(gl.quadTextures.size(), 1u) << c.what;
    EXPECT_NE(gl.quadTextures[0], picture) << c.what << ": the quad from its copy";
    EXPECT_EQ(gl.quadPrograms, std::vector<bool>{c.plain}) << c.what;
    EXPECT_FALSE(gl.program) << c.what << ": off after the copies";

    // A layer over the whole view goes in one pass with the kept backdrop: mixed by one LRP.
    const uint32_t pattern = drawing.CreateTexture(4, 4, TPixelFormat::RGBA, glyphs.data());
    menuFrame(pattern, view);
    ASSERT_EQ(gl.quadProgramTexts.size(), 1u) << c.what;
    EXPECT_EQ(gl.quadProgramTexts[0].find("LRP result.color.xyz") != std::string::npos, c.plain) << c.what;
    EXPECT_FALSE(gl.program) << c.what << ": off after the mix";
    EXPECT_EQ(gl.programsMade, c.made) << c.what;
  }
}

// A deferred texture has its name at once and its pixels only when first bound, uploaded
// under that name, asked for once; one never bound never asks; one whose pixels cannot be
// had stays empty and draws nothing, quads and sprites alike.
TEST_F(GLSpriteBatch, ADeferredTextureGoesUpUnderItsNameWhenFirstBound) {
  int asked = 0;
  auto pixels = [&asked](bool ok) {
    return [&asked, ok](TImage& image) {
      ++asked;
      image.Width = image.Height = 2;
      image.Format = TPixelFormat::RGBA;
      image.Pixels.assign(16, 200);
      return ok;
    };
  };
  const uint32_t later = backend.DeferredTexture(pixels(true));
  const uint32_t never = backend.DeferredTexture(pixels(true));
  const uint32_t broken = backend.DeferredTexture(pixels(false));
  ASSERT_NE(later, 0u);
  EXPECT_NE(later, never);
  EXPECT_TRUE(gl.textures.empty()) << "nothing uploaded yet";
  EXPECT_EQ(asked, 0);

  const TQuadCorner corners[4] = {{-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}, {-1, -1, 0, 0}};
  backend.SetColor({1, 1, 1, 0.5f});
  for (int i = 0; i < 2; ++i) {
    backend.BindTexture(later);
    backend.Quad(corners, 0);
  }
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(gl.textures.count(later), 1u);
  EXPECT_EQ(gl.textures[later].width, 2);
  EXPECT_EQ(gl.quadTextures, (std::vector<GLuint>{later, later}));

  backend.BindTexture(broken);
  backend.Quad(corners, 0);
  const TSprite spark{0, 0, 1, 1, TColor{1, 1, 1, 1}};
  backend.AdditiveSprites(broken, &spark, 1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(gl.quadTextures.size(), 2u) << "the empty texture's quad is not drawn";
  EXPECT_EQ(gl.arrayDraws, 0) << "nor its sprites";

  backend.DeleteTexture(never);
  EXPECT_EQ(asked, 2) << "a texture deleted unbound never asks";
}

}  // namespace
