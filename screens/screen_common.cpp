#include "screens/screen_common.h"

#include <algorithm>

#include "engine/genRandom.h"
#include "game/particles.h"
#include "render/genGeneralObjects.h"
#include "render/genTextures.h"
#include "screens/gdiff_scene.h"
#include "sound/genSounds.h"
#include "ui/button_labels.h"

namespace {

// Owners of every screen built during the run, in building order.
std::vector<std::unique_ptr<TScreenParts>>& Registry() {
  static std::vector<std::unique_ptr<TScreenParts>> screens;
  return screens;
}

}  // namespace

void EmitEdgeSparks(TParticleSystem& particles, int life) {
  // Bottom row, then the left and the right column; a step of 0 seeds a second swirl at the
  // same place, which is harmless because the swirls take their own orbits at once.
  for (int x = Random(50) - 50; x < 50; x += Random(100)) {
    particles.EmitSwirl(life, static_cast<float>(x), static_cast<float>(-35 - Random(15)));
  }
  for (int y = Random(50) - 40; y < 50; y += Random(100)) {
    particles.EmitSwirl(life, static_cast<float>(-30 - Random(20)), static_cast<float>(y));
  }
  for (int y = Random(50) - 40; y < 50; y += Random(100)) {
    particles.EmitSwirl(life, static_cast<float>(30 + Random(20)), static_cast<float>(y));
  }
}

void PaceEdgeSparks(uint32_t& clock, uint32_t elapsed, TParticleSystem* particles) {
  if (clock > 2000) {
    if (particles) EmitEdgeSparks(*particles, 10);
    clock = 0;
  }
  clock += elapsed;
}

void DrawMenuHints(FontObj* font) {
  const std::string hints = MenuHints();
  if (hints.empty()) return;
  // Centred by its length: the font's letters are about 15 units wide at this scale.
  const float x = -7.5f * static_cast<float>(hints.size());
  DrawLabel(font, hints, x, -370.0f, 0.4f, 0.6f, TColor{1.0f, 1.0f, 1.0f, 0.8f});
}

TScreenController::TScreenController() {
  MouseEnabled = true;
  KeysEnabled = true;
  Font = FindFont("tahoma");
}

TScreenParts::TScreenParts(TGEN2DScene*& global) : global_(global), scene_(std::make_unique<TGEN2DScene>()) {
  global_ = scene_.get();
}

TScreenParts::~TScreenParts() {
  if (CurrentScene == scene_.get()) CurrentScene = nullptr;
  if (global_ == scene_.get()) global_ = nullptr;
  // The particles go first: their pool may still be linked into the scene, which never
  // touches its items when it is released.
  particles_.reset();
  objects_.clear();
  scene_.reset();
  for (uint32_t texture : textures_) {
    if (texture != 0) DeleteTexture(texture);
  }
}

TGENBase2DSceneObject* TScreenParts::Keep(std::unique_ptr<TGENBase2DSceneObject> object) {
  TGENBase2DSceneObject* raw = object.get();
  scene_->AddObject(raw);
  objects_.push_back(std::move(object));
  return raw;
}

TParticleSystem* TScreenParts::CreateParticles() {
  particles_ = std::make_unique<TParticleSystem>(scene_.get());
  return particles_.get();
}

void TScreenParts::OwnTexture(uint32_t texture) {
  textures_.push_back(texture);
}

TScreenParts& NewScreen(TGEN2DScene*& global) {
  Registry().push_back(std::make_unique<TScreenParts>(global));
  return *Registry().back();
}

TScreenParts& BeginMenuScreen(TGEN2DScene*& global, bool withRotor) {
  TScreenParts& parts = NewScreen(global);
  parts.Add<TBackGround>(FindTexture("gamebg"), 6, 6);
  if (withRotor) parts.Add<TBGROT>();
  parts.Add<TStaticImage>(FindTexture("xlogo"), 2.0f, 35.0f, 45.0f, 18.0f);
  return parts;
}

void FreeScreens() {
  auto& screens = Registry();
  while (!screens.empty()) screens.pop_back();
}

int ScreenCount() {
  return static_cast<int>(Registry().size());
}
