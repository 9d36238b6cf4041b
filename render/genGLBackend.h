// The drawing facade's OpenGL 1.1 backend: immediate-mode quads under the fixed state the
// renderer sets. The renderer installs it while its GL context is current.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/genDraw.h"
#include "render/genGLFragmentPrograms.h"
#include "render/genSpriteBatch.h"
#include "render/genSpriteClip.h"

class TGLBackend : public TDrawBackend {
 public:
  // The loader finds the driver's extension entry points (the passes' fragment programs);
  // without one the fixed pipeline draws everything.
  explicit TGLBackend(TGLProcLoader loader = nullptr) : programs_(loader) {}
  // Generates a name, binds it, sets modulate, unpack alignment 1, linear filters and repeat
  // wrapping, and uploads one level: a power-of-two image as it is (the linear filters never
  // sample another level), any other size as the first level gluBuild2DMipmaps makes of it
  // (GLU rescales it to powers of two). The texture stays bound. 0 when GL gives no name or
  // the upload fails.
  uint32_t CreateTexture(uint16_t width, uint16_t height, TPixelFormat format,
                         const uint8_t* pixels) override;
  // The name now; the pixels are asked for and uploaded the first time it is bound.
  uint32_t DeferredTexture(TTexturePixels pixels) override;
  void DeleteTexture(uint32_t id) override;
  // Fills a deferred texture first; a texture whose pixels could not be had draws nothing.
  void BindTexture(uint32_t id) override;
  void SetColor(const TColor& color) override;
  // The colour last set through this backend (what glColor holds), read without a GL query.
  TColor GetColor() const override { return color_; }
  void SetBlend(TBlendMode mode) override;
  void PushMatrix() override;
  void PopMatrix() override;
  void Translate(float x, float y, float z) override;
  void Rotate(float degrees) override;
  void Scale(float x, float y, float z) override;
  // Nothing is sent for a quad that cannot change a pixel: colour alpha 0 (the alpha test
  // drops every fragment), or black under additive blending (it adds nothing). An opaque
  // texture at colour alpha 1 is drawn with blending and the alpha test off: the same pixels,
  // and llvmpipe then neither reads the frame under it nor draws what it covers. Such a
  // quad's pixels depend on nothing under it, so a large one drawn the same way in two
  // frames running is copied as it stands, and put back texel for texel (nearest, clamped,
  // the copy's colour alone, the same corners) while it stays the same (KeptQuad).
  void Quad(const TQuadCorner (&corners)[4], float z) override;
  // One bind, one blend switch and one array drawn for all sprites, under the current matrix
  // (no state changes between sprites); black ones, ones wholly outside the view and ones too
  // faint to add kFaintestLevel levels are left out, and each is drawn only as large as its
  // texture adds that much light at its colour (BuildSpriteQuads). A soft glow is sampled
  // from its nearest texel for the run. The alpha test is off for the run when the texture
  // is black wherever it is clear.
  void AdditiveSprites(uint32_t texture, const TSprite* sprites, size_t count) override;
  // An opaque backdrop (an opaque texture, colour alpha 1, alpha blending, an upright quad
  // over the whole view) is drawn once and copied into a texture of the view's size; while
  // the texture, colour, corners, matrices and viewport stay the same, later frames put those
  // pixels back texel for texel (nearest, clamped, the texture's colour alone, no blending)
  // instead of filtering, tinting and blending the quad again. llvmpipe copies such a quad
  // as it is into a tile nothing else is drawn on, and shades it cheaply elsewhere. Anything
  // else is a Quad.
  void Backdrop(const TQuadCorner (&corners)[4]) override;
  // The renderer calls this after each frame's draw pass: a backdrop still waiting is put
  // back, and kept quads neither that frame nor the one before drew are let go.
  void FrameDone();

 private:
  // What the kept copy of a backdrop or an opaque quad was drawn from.
  struct TBackdropSource {
    uint32_t texture = 0;
    TColor color;
    TQuadCorner corners[4];
    float modelView[16] = {};
    float projection[16] = {};
    int viewport[4] = {};
    bool operator==(const TBackdropSource&) const;
    // The corners in clip space, under the matrices they were drawn with.
    void ClipCorners(float (&clip)[4][4]) const;
  };
  // A large opaque quad drawn the same way frame after frame, and the copy of its pixels.
  struct TKeptQuad {
    TBackdropSource source;
    float z = 0;
    uint32_t copy = 0;
    int x = 0, y = 0, width = 0, height = 0;  // the window pixels copied
    uint64_t lastFrame = 0;                   // the last frame that drew it
  };
  bool Invisible(const TColor& color) const;
  // The quad as given, under the current state.
  void SendQuad(const TQuadCorner (&corners)[4], float z);
  // An opaque quad: put back from its copy when one is kept (true), else drawn, and copied
  // when it was drawn the same way in the frame before.
  void KeptQuad(const TQuadCorner (&corners)[4], float z);
  TBackdropSource CurrentSource(const TQuadCorner (&corners)[4]) const;
  // Copies the quad just drawn from the frame; the kept copy, or nullptr when it was too
  // small or the copy failed.
  TKeptQuad* KeepQuad(const TBackdropSource& source, float z);
  void PutBackQuad(const TKeptQuad& kept);
  // A kept copy bound and drawn as it stands (its texel's colour alone, by the plain fetch
  // where the driver has it) until EndTexelCopy, which rebinds the current texture.
  void BeginTexelCopy(uint32_t copy);
  void EndTexelCopy();
  // Where each corner of a kept quad falls in its copy (0..1 both ways).
  void KeptCopyCoords(const TKeptQuad& kept, float (&st)[4][2]) const;
  // The kept copy of this quad as it was drawn at full alpha in white (a round's picture
  // while held), or nullptr.
  TKeptQuad* KeptAtFullAlpha(TBackdropSource source, float z);
  // The same, made now when there is none and room for one (a layer over the hole only).
  TKeptQuad* HeldCopy(const TBackdropSource& source, float z);
  bool KeptQuadRoom() const;
  void ForgetKeptQuads(uint32_t texture);
  // How far the texture's light reaches, measured from its texels the first time a run
  // uses it; nullptr when they cannot be read (the sprites are then drawn whole).
  const TGlowReach* GlowReach(uint32_t texture);
  // CreateTexture's upload, without the bookkeeping; into the name given, or a new one.
  uint32_t Upload(uint16_t width, uint16_t height, TPixelFormat format, const uint8_t* pixels,
                  uint32_t into = 0);
  // A deferred texture's first bind: its pixels go up under its name, or it stays empty.
  void FillDeferred(uint32_t id);
  bool OpaqueBackdrop(const TBackdropSource& source) const;
  void KeepBackdrop(const TBackdropSource& source);
  void PutBackBackdrop();
  // A kept backdrop is put back only when the next draw comes: when that is a blended layer
  // over the whole view (a menu's turning pattern), both go in one pass (OverBackdrop), which
  // writes each pixel once and reads nothing from the frame; anything else draws the
  // backdrop first (DrawPendingBackdrop), as does the end of the frame.
  bool OverBackdrop(const TQuadCorner (&corners)[4], float z);
  void DrawPendingBackdrop();
  // The backdrop under a large layer that hides it or fades over it (a round's picture): the
  // pixels last frame's layer stood on (the hole) are put back only when something other
  // than that layer comes to draw there, or at the frame's end. When the layer comes again
  // over the whole hole, an opaque one is drawn over the stale pixels as it is, and a faded
  // one is mixed with the kept backdrop in one pass (LayerOverHole), so those pixels are
  // written once instead of twice and nothing is read back from the frame.
  bool LayerOverHole(const TQuadCorner (&corners)[4], float z);
  // The backdrop back in the hole, which is then no longer owed.
  void PutBackHole();
  // Anything that could draw anywhere (sprites, the next backdrop, the frame's end): the
  // backdrop goes back wherever it is still owed.
  void SettleBackdrop();
  void PutBackBackdropIn(const TPixelRect& rect);
  void PutBackBackdropAround(const TPixelRect& hole);
  // A faded layer over the hole in one pass; from the copy of its held pixels when one is
  // kept (texel for pixel, nothing filtered), else from its texture.
  void DrawFadedOverBackdrop(const TQuadCorner (&corners)[4], float z, const float (&clip)[4][4],
                             TKeptQuad* held);
  // Two texture units and their combiner (GL 1.3), asked once.
  bool TwoUnits();
  // A texture's base level chosen by the application (GL 1.2), asked once.
  bool BaseLevels();
  bool GLVersionAtLeast(int major, int minor);
  // What a texture with alpha needs to be drawn from a smaller level (genTextureLevels.h);
  // its levels go up as RGBA, or as alpha alone like the texture (alpha_only_).
  struct TTextureLevels {
    int width = 0, height = 0;  // of level 0
    int built = 0;              // levels 1 to built are uploaded
    int base = 0;               // the level GL samples
    // The largest level every quad of it could take last frame, and this frame so far: a
    // texture shown at two sizes (a title and the lines under it) is drawn from the level
    // the larger needs, instead of switching levels from one quad to the next.
    int lastFrame = 0;
    int thisFrame = kUnshown;
    static constexpr int kUnshown = 1 << 30;
  };
  // Before a blended quad is drawn: its texture sampled from the level the quad is shown at,
  // made the first time it is needed.
  void ShowLevelFor(const TQuadCorner (&corners)[4]);
  // The bound texture's levels up to `level`, each halved from the one before; false when GL
  // failed (the texture then stays at the levels it had).
  bool BuildLevels(TTextureLevels& levels, int level);
  // The texture sampled from its full size again.
  void ShowFullLevel(uint32_t texture);
  // At a frame's end: each texture's level for the next frame.
  void SettleLevels();
  // The second unit on with the texture given, mixing a layer over the backdrop by the
  // layer's alpha; the layer is that texture, or what the first unit made. EndSecondUnit
  // turns it off again; the first unit is active after both.
  void MixOnSecondUnit(uint32_t texture, bool layerOnSecondUnit);
  void EndSecondUnit();
  // A texture of one level with the fixed parameters under the name given (or a new one),
  // left bound; 0 on failure.
  uint32_t UploadLevel(int internal, int width, int height, unsigned source, const uint8_t* pixels,
                       uint32_t into = 0);

  TColor color_;
  TBlendMode blend_ = TBlendMode::Alpha;
  uint32_t bound_ = 0;
  // Whether the alpha test (alpha above 0) could change a pixel of this texture under the
  // current blend mode.
  bool AlphaTestNeeded(uint32_t texture) const;
  // Blending and the alpha test for a quad of the bound texture in the current colour: both
  // off for opaque texels at full alpha (true is returned), else blending on and the test on
  // only where it could change a pixel.
  bool SetQuadState();
  // GL's blending and alpha test, switched only when they change (the renderer starts both on).
  void SetFragmentState(bool blend, bool alphaTest);

  bool blending_ = true;
  bool alpha_test_ = true;
  // Textures whose every texel is opaque (no alpha, or alpha 255 throughout).
  std::unordered_set<uint32_t> opaque_;
  // Deferred textures not yet bound, and ones whose pixels could not be had.
  std::unordered_map<uint32_t, TTexturePixels> deferred_;
  std::unordered_set<uint32_t> empty_;
  // Textures with alpha whose texels of alpha 0 are all black.
  std::unordered_set<uint32_t> black_where_clear_;
  // Textures white in every texel, kept as alpha alone (GL reads their colour back as black).
  std::unordered_set<uint32_t> alpha_only_;
  // The reach of each texture a sprite run used (empty when unreadable).
  std::unordered_map<uint32_t, std::optional<TGlowReach>> glow_reach_;
  // The corners of the run being drawn, kept so a frame allocates nothing once warm.
  std::vector<TSpriteVertex> sprite_vertices_;
  // Opaque quads kept as copies (a few at most), and the ones drawn in the last frame and
  // this one that were not: a quad is copied on the second frame running that draws it.
  std::vector<TKeptQuad> kept_quads_;
  std::vector<std::pair<TBackdropSource, float>> drawn_last_frame_, drawn_this_frame_;
  uint64_t frame_ = 1;
  // The kept backdrop: its copy (0 until the first), the copy's size, what it shows.
  uint32_t backdrop_copy_ = 0;
  int backdrop_width_ = 0, backdrop_height_ = 0;
  bool backdrop_kept_ = false;
  bool backdrop_pending_ = false;
  TBackdropSource backdrop_;
  std::optional<std::pair<int, int>> gl_version_;
  // The textures with alpha a quad may draw from a smaller level, by name.
  std::unordered_map<uint32_t, TTextureLevels> levels_;
  // The passes' own fragment programs, where the driver has them.
  TGLFragmentPrograms programs_;
  // This frame's backdrop came back from its copy, so a hole may be left in it; where last
  // frame's large layer stood, whether the backdrop there is still owed, and this frame's
  // layer (the next frame's hole).
  bool watching_hole_ = false;
  TPixelRect hole_, next_hole_;
  bool hole_owed_ = false;
  // Where anything was drawn beside the hole while it was owed.
  TPixelRect drawn_while_owed_;
};
