#include "render/genGLBackend.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "render/genSpriteBatch.h"
#include "render/genSpriteClip.h"

namespace {

bool PowerOfTwo(uint16_t n) {
  return n != 0 && (n & (n - 1)) == 0;
}

// What a texture's alpha allows the backend to leave out.
struct TAlphaKind {
  bool opaque = true;           // every texel of alpha 255
  bool blackWhereClear = true;  // every texel of alpha 0 has colour 0 too
  bool white = true;            // every texel's colour is white: only its alpha says anything
};

TAlphaKind AlphaKind(const uint8_t* rgba, size_t texels) {
  TAlphaKind kind;
  for (size_t i = 0; i < texels; ++i) {
    const uint8_t* texel = rgba + i * 4;
    if (texel[3] != 255) kind.opaque = false;
    if (texel[3] == 0 && (texel[0] | texel[1] | texel[2]) != 0) kind.blackWhereClear = false;
    if ((texel[0] & texel[1] & texel[2]) != 255) kind.white = false;
  }
  return kind;
}

std::vector<uint8_t> AlphaChannel(const uint8_t* rgba, size_t texels) {
  std::vector<uint8_t> alpha(texels);
  for (size_t i = 0; i < texels; ++i) alpha[i] = rgba[i * 4 + 3];
  return alpha;
}

// A size GLU's mipmap builder would upload unchanged as its first level: powers of two the
// driver takes (GLU shrinks larger ones).
bool UploadsAsItIs(uint16_t width, uint16_t height) {
  if (!PowerOfTwo(width) || !PowerOfTwo(height)) return false;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  return width <= largest && height <= largest;
}

}  // namespace

uint32_t TGLBackend::CreateTexture(uint16_t width, uint16_t height, TPixelFormat format,
                                   const uint8_t* pixels) {
  const uint32_t id = Upload(width, height, format, pixels);
  bound_ = id;
  return id;
}

uint32_t TGLBackend::DeferredTexture(TTexturePixels pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return 0;
  deferred_[name] = std::move(pixels);
  return name;
}

void TGLBackend::FillDeferred(uint32_t id) {
  const auto found = deferred_.find(id);
  if (found == deferred_.end()) return;
  const TTexturePixels pixels = std::move(found->second);
  deferred_.erase(found);
  TImage image;
  if (!pixels(image) || Upload(static_cast<uint16_t>(image.Width), static_cast<uint16_t>(image.Height),
                               image.Format, image.Pixels.data(), id) == 0) {
    empty_.insert(id);
  }
}

uint32_t TGLBackend::Upload(uint16_t width, uint16_t height, TPixelFormat format, const uint8_t* pixels,
                            uint32_t into) {
  if (width == 0 || height == 0 || !pixels) return 0;
  const bool rgba = format == TPixelFormat::RGBA;
  const GLint internal = rgba ? GL_RGBA : 3;
  const GLenum source = rgba ? GL_RGBA : GL_RGB;
  // Both filters are linear, so no level below the first is ever sampled. A power-of-two
  // image is that first level as it is, and goes up alone: the two 1024 x 1024 fonts then
  // cost a third less memory and no halving at start.
  if (UploadsAsItIs(width, height)) return UploadLevel(internal, width, height, source, pixels, into);
  // Other sizes go through GLU, which rescales them to a power of two; its first level is
  // read back (exactly as stored) and kept alone in a texture of its own, so the mip chain
  // GLU built does not stay in memory and every texel sampled is the one sampled before.
  GLuint built = 0;
  glGenTextures(1, &built);
  if (built == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, built);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (gluBuild2DMipmaps(GL_TEXTURE_2D, internal, width, height, source, GL_UNSIGNED_BYTE, pixels) != 0) {
    glDeleteTextures(1, &built);
    return 0;
  }
  GLint scaledWidth = 0, scaledHeight = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &scaledWidth);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &scaledHeight);
  std::vector<uint8_t> level(static_cast<size_t>(scaledWidth) * static_cast<size_t>(scaledHeight) *
                             (rgba ? 4 : 3));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, source, GL_UNSIGNED_BYTE, level.data());
  glDeleteTextures(1, &built);
  return UploadLevel(internal, scaledWidth, scaledHeight, source, level.data(), into);
}

uint32_t TGLBackend::UploadLevel(int internal, int width, int height, unsigned source,
                                 const uint8_t* pixels, uint32_t into) {
  GLuint id = into;
  if (id == 0) glGenTextures(1, &id);
  if (id == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, id);
  // Every texture is tinted and faded by the current colour, and tiles when its coordinates
  // run past 1 (the backgrounds repeat theirs).
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Without alpha every texel is opaque; a white RGB texture is left as it is (none is used).
  const TAlphaKind kind = source == GL_RGBA ? AlphaKind(pixels, texels) : TAlphaKind{true, true, false};
  while (glGetError() != GL_NO_ERROR) {
  }
  if (kind.white) {
    // White texels tinted by the current colour give that colour: an alpha-only texture
    // samples to the same pixels at a quarter of the memory (the fonts are white, 4 MB each).
    const std::vector<uint8_t> alpha = AlphaChannel(pixels, texels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, source, GL_UNSIGNED_BYTE, pixels);
  }
  if (glGetError() != GL_NO_ERROR) {
    if (into == 0) glDeleteTextures(1, &id);
    return 0;
  }
  // A texture with alpha may be drawn shrunk (text, logos); an opaque one is a picture or a
  // background, whose kept copies and mixes assume its full size.
  if (!kind.opaque) levels_[id] = TTextureLevels{width, height};
  if (kind.opaque) opaque_.insert(id);
  if (kind.blackWhereClear) black_where_clear_.insert(id);
  if (kind.white) alpha_only_.insert(id);
  return id;
}

void TGLBackend::DeleteTexture(uint32_t id) {
  const GLuint name = id;
  if (name == 0) return;
  glDeleteTextures(1, &name);
  deferred_.erase(id);
  empty_.erase(id);
  opaque_.erase(id);
  black_where_clear_.erase(id);
  alpha_only_.erase(id);
  glow_reach_.erase(id);
  levels_.erase(id);
  ForgetKeptQuads(id);
  if (bound_ == id) bound_ = 0;
  // GL may give the name to a new texture: a copy made from the old one would be wrong then.
  if (backdrop_.texture == id) backdrop_kept_ = false;
}

void TGLBackend::BindTexture(uint32_t id) {
  if (!deferred_.empty()) FillDeferred(id);
  bound_ = id;
  glBindTexture(GL_TEXTURE_2D, id);
}

void TGLBackend::SetColor(const TColor& color) {
  color_ = color;
  glColor4f(color.r, color.g, color.b, color.a);
}

void TGLBackend::SetBlend(TBlendMode mode) {
  blend_ = mode;
  if (mode == TBlendMode::Additive) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void TGLBackend::PushMatrix() {
  glPushMatrix();
}

void TGLBackend::PopMatrix() {
  glPopMatrix();
}

void TGLBackend::Translate(float x, float y, float z) {
  glTranslatef(x, y, z);
}

void TGLBackend::Rotate(float degrees) {
  glRotatef(degrees, 0.0f, 0.0f, 1.0f);
}

void TGLBackend::Scale(float x, float y, float z) {
  glScalef(x, y, z);
}

bool TGLBackend::Invisible(const TColor& color) const {
  // GL clamps colours to 0..1, so anything at or below 0 is 0.
  if (color.a <= 0.0f) return true;
  return blend_ == TBlendMode::Additive && color.r <= 0.0f && color.g <= 0.0f && color.b <= 0.0f;
}

void TGLBackend::Quad(const TQuadCorner (&corners)[4], float z) {
  if (backdrop_pending_) {
    if (!Invisible(color_) && OverBackdrop(corners, z)) return;
    DrawPendingBackdrop();
  }
  if (Invisible(color_) || empty_.count(bound_) != 0) return;
  if (watching_hole_ && LayerOverHole(corners, z)) return;
  const bool opaque = SetQuadState();
  if (opaque) {
    KeptQuad(corners, z);
    return;
  }
  ShowLevelFor(corners);
  SendQuad(corners, z);
}

void TGLBackend::SendQuad(const TQuadCorner (&corners)[4], float z) {
  glBegin(GL_QUADS);
  for (const TQuadCorner& c : corners) {
    glTexCoord2f(c.s, c.t);
    glVertex3f(c.x, c.y, z);
  }
  glEnd();
}

void TGLBackend::AdditiveSprites(uint32_t texture, const TSprite* sprites, size_t count) {
  SettleBackdrop();
  TMatrix4 modelView, projection;
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView.m);
  glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
  const TMatrix4 toClip = MultiplyMatrices(projection, modelView);
  BindTexture(texture);
  // A glow's reach was measured on its full size, and sprites are drawn from it.
  ShowFullLevel(texture);
  // The whole run is one array under one matrix, handed over in one call instead of three
  // per corner: each corner is the sprite's centre plus its half size, worked out here. A
  // translate per sprite made the driver keep a fresh block of about 64 KB for every sprite
  // until the frame was drawn, so the frame with the most sparks set the process's memory
  // high-water mark (1,700 sparks of a won round's border, over 100 MB). Corners summed here
  // instead of by the driver's matrix may put the odd edge pixel of a spark one colour level
  // off; nothing else changes.
  sprite_vertices_.clear();
  const TGlowReach* reach = GlowReach(texture);
  if (empty_.count(texture) == 0) BuildSpriteQuads(toClip, reach, sprites, count, sprite_vertices_);
  const bool nearest = reach && reach->Soft;
  glBlendFunc(GL_ONE, GL_ONE);
  blend_ = TBlendMode::Additive;
  SetFragmentState(true, AlphaTestNeeded(texture));
  if (!sprite_vertices_.empty()) {
    // A soft glow drawn at about its texture's size (a splash's 40 lit texels span 45 x 34
    // pixels at 1024 x 768) looks the same from its nearest texels: a few levels apart where
    // it is steepest, on a spark that lives a second. llvmpipe then reads one texel a pixel
    // instead of four, which takes a third off the sparks of a won round's border.
    if (nearest) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    const TSpriteVertex* first = sprite_vertices_.data();
    constexpr GLsizei kStride = sizeof(TSpriteVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, kStride, &first->x);
    glTexCoordPointer(2, GL_FLOAT, kStride, &first->s);
    glColorPointer(4, GL_FLOAT, kStride, &first->r);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(sprite_vertices_.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Any other quad of the texture is filtered, as every texture is.
    if (nearest) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  blend_ = TBlendMode::Alpha;
}

const TGlowReach* TGLBackend::GlowReach(uint32_t texture) {
  auto found = glow_reach_.find(texture);
  if (found != glow_reach_.end()) return found->second ? &*found->second : nullptr;
  // Read once from the texture itself (it is bound): the sprites drawn from it shrink to the
  // part that adds light at their colour.
  std::optional<TGlowReach>& reach = glow_reach_[texture];
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  if (width <= 0 || height <= 0) return nullptr;
  std::vector<uint8_t> texels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  while (glGetError() != GL_NO_ERROR) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  if (glGetError() != GL_NO_ERROR) return nullptr;
  // An alpha-only texture comes back black, but it was white and tints to the sprite's colour.
  if (alpha_only_.count(texture) != 0) {
    for (size_t i = 0; i < texels.size(); i += 4) texels[i] = texels[i + 1] = texels[i + 2] = 255;
  }
  reach = MeasureGlowReach(texels.data(), width, height);
  return &*reach;
}

bool TGLBackend::TBackdropSource::operator==(const TBackdropSource& other) const {
  auto sameCorner = [](const TQuadCorner& a, const TQuadCorner& b) {
    return a.x == b.x && a.y == b.y && a.s == b.s && a.t == b.t;
  };
  for (int i = 0; i < 4; ++i) {
    if (!sameCorner(corners[i], other.corners[i]) || viewport[i] != other.viewport[i]) return false;
  }
  return texture == other.texture && color == other.color &&
         std::equal(modelView, modelView + 16, other.modelView) &&
         std::equal(projection, projection + 16, other.projection);
}

void TGLBackend::TBackdropSource::ClipCorners(float (&clip)[4][4]) const {
  TMatrix4 model, project;
  std::copy_n(modelView, 16, model.m);
  std::copy_n(projection, 16, project.m);
  const TMatrix4 toClip = MultiplyMatrices(project, model);
  for (int i = 0; i < 4; ++i) ClipPoint(toClip, corners[i].x, corners[i].y, clip[i]);
}

bool TGLBackend::OpaqueBackdrop(const TBackdropSource& source) const {
  // Opaque texels at full alpha under source-alpha blending replace what was there, and the
  // alpha test passes them all: the view then holds this quad's pixels and nothing older.
  if (blend_ != TBlendMode::Alpha || source.color.a < 1.0f || opaque_.count(source.texture) == 0)
    return false;
  if (source.viewport[2] <= 0 || source.viewport[3] <= 0) return false;
  float clip[4][4];
  source.ClipCorners(clip);
  return CoversView(clip);
}

void TGLBackend::Backdrop(const TQuadCorner (&corners)[4]) {
  SettleBackdrop();
  const TBackdropSource source = CurrentSource(corners);
  if (backdrop_kept_ && source == backdrop_) {
    backdrop_pending_ = true;
    return;
  }
  // Kept by the copy below, not as one of the kept quads.
  if (!Invisible(color_) && empty_.count(bound_) == 0) {
    SetQuadState();
    SendQuad(corners, 0.0f);
  }
  backdrop_kept_ = false;
  if (OpaqueBackdrop(source)) KeepBackdrop(source);
}

void TGLBackend::KeepBackdrop(const TBackdropSource& source) {
  const int x = source.viewport[0], y = source.viewport[1];
  const int width = source.viewport[2], height = source.viewport[3];
  if (backdrop_copy_ == 0) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return;
    backdrop_copy_ = name;
  }
  glBindTexture(GL_TEXTURE_2D, backdrop_copy_);
  while (glGetError() != GL_NO_ERROR) {
  }
  if (width != backdrop_width_ || height != backdrop_height_) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unsized RGBA given as BGRA: the driver keeps the copy in the window's own layout (Mesa
    // does; a sized RGBA8 makes it RGBA), so a put-back can copy rows without converting them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    backdrop_width_ = width;
    backdrop_height_ = height;
  }
  glReadBuffer(GL_BACK);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
  backdrop_kept_ = glGetError() == GL_NO_ERROR;
  if (!backdrop_kept_) backdrop_width_ = backdrop_height_ = 0;
  backdrop_ = source;
  glBindTexture(GL_TEXTURE_2D, bound_);
}

void TGLBackend::PutBackBackdrop() {
  // Texel (i, j) onto pixel (i, j) of the viewport: the whole view in clip space, texture
  // colour alone, nothing read from the frame.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  SetFragmentState(false, false);
  BeginTexelCopy(backdrop_copy_);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(-1, 1);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(1, 0);
  glVertex2f(1, -1);
  glTexCoord2f(0, 0);
  glVertex2f(-1, -1);
  glEnd();
  EndTexelCopy();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

bool TGLBackend::GLVersionAtLeast(int major, int minor) {
  if (!gl_version_) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int have_major = 0, have_minor = 0;
    if (!version || std::sscanf(version, "%d.%d", &have_major, &have_minor) != 2) have_major = have_minor = 0;
    gl_version_ = std::pair{have_major, have_minor};
  }
  return *gl_version_ >= std::pair{major, minor};
}

bool TGLBackend::TwoUnits() {
  // Multitexture and the combiner are GL 1.3's; every driver since has them.
  return GLVersionAtLeast(1, 3);
}

bool TGLBackend::BaseLevels() {
  return GLVersionAtLeast(1, 2);
}

bool TGLBackend::AlphaTestNeeded(uint32_t texture) const {
  // Under source-alpha blending a fragment of alpha 0 leaves the pixel as it was, so the test
  // for alpha above 0 changes nothing. Under additive blending a texel adds its colour
  // whatever its alpha; where a texture is clear it is black too, and then the test changes
  // nothing either. LP_PERF=no_alphatest took a third off a won round's reveal (the sparks),
  // and with the sparks' test gone still a quarter (the picture's fade, panels and text).
  return blend_ == TBlendMode::Additive && black_where_clear_.count(texture) == 0;
}

bool TGLBackend::SetQuadState() {
  // Opaque texels at full alpha replace what is under them, so blending would change no
  // pixel. Without it llvmpipe neither reads the frame nor keeps what such a quad hides in a
  // tile it covers.
  const bool opaque = blend_ == TBlendMode::Alpha && color_.a >= 1.0f && opaque_.count(bound_) != 0;
  SetFragmentState(!opaque, !opaque && AlphaTestNeeded(bound_));
  return opaque;
}

void TGLBackend::SetFragmentState(bool blend, bool alphaTest) {
  if (blend != blending_) {
    blending_ = blend;
    if (blend) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
  }
  if (alphaTest != alpha_test_) {
    alpha_test_ = alphaTest;
    if (alphaTest) {
      glEnable(GL_ALPHA_TEST);
    } else {
      glDisable(GL_ALPHA_TEST);
    }
  }
}
