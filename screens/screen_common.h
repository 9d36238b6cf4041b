// What every menu screen does alike beyond the menu model (ui/menu.h): the screens' colours
// and button look, the decorative edge sparks, the controller base and the owner that keeps a
// screen's objects until shutdown. Units are those of ui/menu.h.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "render/gen2DScene.h"
#include "render/genDraw.h"
#include "render/genFonts.h"
#include "ui/menu.h"

class TParticleSystem;

// Screen titles, page headings, option labels and the selected high-score tab.
inline constexpr TColor TitleColour{0.0f, 0.729f, 1.0f, 1.0f};
// Buttons, tutorial body text, credits role headings and unselected tabs.
inline constexpr TColor ButtonColour{1.0f, 0.729f, 0.0f, 1.0f};

// How the menu screens draw their buttons: ButtonColour, with the pulse as its alpha while hovered.
inline constexpr TMenuLook kScreenLook{ButtonColour, ButtonColour};

// The options screen's volume frames blink down to 0.6 only (2,000 ticks per blink).
inline constexpr float kFramePulseFloor = 0.6f;

// One burst of edge swirls: a row along the bottom and a column on each side, every swirl with
// life parameter life (the positions only seed them; swirls orbit on their own).
void EmitEdgeSparks(TParticleSystem& particles, int life);
// The pacing of the menu screens: a burst with life 10 when more than 2,000 ticks have passed
// since the last one, then clock += elapsed. Called from Update.
void PaceEdgeSparks(uint32_t& clock, uint32_t elapsed, TParticleSystem* particles);

// The hint line at the bottom of a menu screen while the keys or a pad drive it.
void DrawMenuHints(FontObj* font);

// Base of the menu screens' controllers: takes part in the mouse and keyboard passes, holds
// the "tahoma" font (looked up when the screen is built) and the screen's particle system.
class TScreenController : public TGENBase2DSceneObject {
 public:
  TScreenController();
  // Set by the build routine right after the particle system exists.
  TParticleSystem* Particles = nullptr;

 protected:
  FontObj* Font = nullptr;
};

// Everything one screen's build routine creates, kept until shutdown: the scene, the objects
// appended to it (in list order), the particle system and textures loaded for the screen alone.
// Destruction releases the particles first, then the objects, then the scene, and deletes the
// screen's own textures; the scene global named at registration is set back to nullptr.
class TScreenParts {
 public:
  explicit TScreenParts(TGEN2DScene*& global);
  ~TScreenParts();
  TScreenParts(const TScreenParts&) = delete;
  TScreenParts& operator=(const TScreenParts&) = delete;

  TGEN2DScene* Scene() const { return scene_.get(); }
  // Creates an object, appends it to the scene and keeps it.
  template <class T, class... Args>
  T* Add(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(Keep(std::move(object)));
  }
  TGENBase2DSceneObject* Keep(std::unique_ptr<TGENBase2DSceneObject> object);
  // Creates the particle system bound to the scene.
  TParticleSystem* CreateParticles();
  // A texture loaded for this screen alone (not in the texture list); deleted with the screen.
  void OwnTexture(uint32_t texture);

 private:
  TGEN2DScene*& global_;
  std::unique_ptr<TGEN2DScene> scene_;
  std::vector<std::unique_ptr<TGENBase2DSceneObject>> objects_;
  std::unique_ptr<TParticleSystem> particles_;
  std::vector<uint32_t> textures_;
};

// A new screen owner, registered so that FreeScreens releases it; its scene is stored in
// global at once.
TScreenParts& NewScreen(TGEN2DScene*& global);
// Build steps 1 to 4 of a menu screen: the scene, the tiled background "gamebg" (6 x 6), the
// turning background (all screens but the tutorial) and the logo "xlogo" at (2, 35), 45 x 18.
TScreenParts& BeginMenuScreen(TGEN2DScene*& global, bool withRotor);
// Build steps 6 to 8: appends the controller, sets NoClear (the background covers the view)
// and binds a new particle system to the scene. Returns the controller.
template <class T>
T* FinishMenuScreen(TScreenParts& parts, std::unique_ptr<T> controller) {
  T* raw = controller.get();
  parts.Keep(std::move(controller));
  parts.Scene()->NoClear = true;
  raw->Particles = parts.CreateParticles();
  return raw;
}

// Game-settings shutdown: releases every screen built during the run (loading screen
// included) in reverse order of building; CurrentScene is cleared when it was one of them.
void FreeScreens();
// Number of screens currently kept (tests).
int ScreenCount();
