#include "game/regions.h"

#include <algorithm>

#include "engine/genRandom.h"
#include "game/field_geometry.h"
#include "game/game_scene.h"
#include "game/particles.h"
#include "render/genFonts.h"

namespace {
// One sparkle of the whole-field border: a few splash particles of a random bright colour
// (components above 1 show as 1).
void BorderBurst(float x, float y) {
  const int count = Random(3);
  const float r = 1.5f - Random();
  const float g = 1.5f - Random();
  const float b = 1.5f - Random();
  if (GameParticles) GameParticles->EmitBurst(count, {r, g, b, 1.0f}, x, y);
}
}  // namespace

TFreePart::TFreePart(TField* owner, float left, float top, float right, float bottom)
    : Owner(owner),
      WholeField(left == kFieldLeft && top == kFieldTop && right == kFieldRight && bottom == kFieldBottom),
      Left(left),
      Top(top),
      Right(right),
      Bottom(bottom) {
  Texture = GameState.PictureTexture;
  X = (left + right) / 2.0f;
  Y = (top + bottom) / 2.0f;
  SetWidth(right - left);
  SetHeight(top - bottom);
}

void TFreePart::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  GfxSetColor(1.0f, 1.0f, 1.0f, std::min(Alpha, 1.0f));
  // Every region shows its own part of one picture that spans the field's width once (the
  // picture texture repeats) and 88/90 of its height.
  auto corner = [](float x, float y) { return TQuadCorner{x, y, (x - 35.0f) / 70.0f, (y + 44.0f) / 90.0f}; };
  const TQuadCorner corners[4] = {corner(Left, Top), corner(Right, Top), corner(Right, Bottom),
                                  corner(Left, Bottom)};
  GfxQuad(corners);
  GfxSetColor(1.0f, 1.0f, 1.0f, 1.0f);
  if (FadingOut && Alpha < 0.1f && Owner && Owner->TextFont) {
    GfxPushMatrix();
    GfxScale(0.6f, 0.8f);
    PrintText(Owner->TextFont, "LOADING PICTURE...", -120.0f, 42.0f);
    GfxPopMatrix();
  }
}

void TFreePart::Update(uint32_t elapsed) {
  const float e = static_cast<float>(elapsed);
  if (!WholeField) {
    if (Alpha >= 1.0f) {
      Complete = true;
      return;
    }
    Alpha += e / 10000.0f;
    return;
  }
  if (FadingOut) {
    Alpha -= e / 8000.0f;
  } else {
    Alpha += e / 10000.0f;
  }
  SparkleBorder();
}

void TFreePart::SparkleBorder() {
  // Top and bottom edges, scene units.
  float v = static_cast<float>(Random(10) - 25);
  while (v < kFieldRight + kFieldShift) {
    BorderBurst(v, kFieldTop);
    v += static_cast<float>(Random(20));
    BorderBurst(v, kFieldBottom);
    v += static_cast<float>(Random(20));
  }
  // Left and right edges; the hold and fade-out are stepped here too.
  v = static_cast<float>(44 - Random(10));
  while (v > kFieldBottom) {
    BorderBurst(kFieldLeft + kFieldShift, v);
    v -= static_cast<float>(Random(20));
    BorderBurst(kFieldRight + kFieldShift, v);
    v -= static_cast<float>(Random(20));
    if (Alpha > 1.0f && !FadingOut) {
      // Fully in: hold for two seconds (3.5 down to 1) before the picture visibly fades.
      FadingOut = true;
      Alpha = 3.5f;
    }
    if (FadingOut && Alpha < 0.02f) {
      Complete = true;
      GameState.NextPictureRequested = true;
    }
  }
}
