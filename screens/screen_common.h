// What every menu screen does alike: the button model (a table row of text, position, scale,
// hit rectangle and action, plus the hover flag and pulse that change while the screen runs),
// the mouse pass over a screen's buttons, text drawing at a scale, the decorative edge sparks,
// the controller base and the owner that keeps a screen's objects until shutdown.
//
// Units: positions of texts are font units at the text's own scale (a text at (x, y) with
// scale (sx, sy) starts at scene point (0.2 sx x, 0.2 sy y)); hit rectangles are scene units
// (-50..50 both ways, y upwards); elapsed times are ticks of 0.1 ms.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "render/gen2DScene.h"
#include "render/genDraw.h"
#include "render/genFonts.h"

class TParticleSystem;

// Screen titles, page headings, option labels and the selected high-score tab.
inline constexpr TColor TitleColour{0.0f, 0.729f, 1.0f, 1.0f};
// Buttons, tutorial body text, credits role headings and unselected tabs.
inline constexpr TColor ButtonColour{1.0f, 0.729f, 0.0f, 1.0f};

// A rectangle in scene units. Every edge is strict: a cursor exactly on an edge is outside.
struct THitRect {
  float Left = 0, Right = 0, Bottom = 0, Top = 0;
  bool Contains(float x, float y) const { return x > Left && x < Right && y > Bottom && y < Top; }
};

// One row of a screen's button table. Action runs after the click sound; nullptr does nothing.
struct TButtonDef {
  std::string_view Text;
  float TextX = 0, TextY = 0;  // font units at the button's scale
  float ScaleX = 0.8f, ScaleY = 1.2f;
  THitRect Hit;
  void (*Action)() = nullptr;
};

// A button as it runs: its table row, whether the cursor was over it at the last mouse pass,
// and its pulse (the alpha of its label; 1.0 while not hovered).
struct TButton {
  const TButtonDef* Def = nullptr;
  bool Hover = false;
  float Pulse = 1.0f;
  // A button that is hidden or not selectable right now is never over: no sound, no pulse, no
  // click. Screens set it before their mouse pass.
  bool Testable = true;
};

// Hover pulse of the buttons: 3,500 ticks from opaque down to 0.3, then back to opaque.
inline constexpr float kButtonPulseFloor = 0.3f;
// The options screen's volume frames blink down to 0.6 only (2,000 ticks per blink).
inline constexpr float kFramePulseFloor = 0.6f;

// The mouse pass of a screen over its buttons in the given order (called from HandleMouse).
// Each button's "over" is the strict hit test of the cursor (false when not Testable); "bon"
// plays when the cursor enters a button. A click is a release of the left button over a
// button: latch (the left button as the previous mouse pass of this screen saw it) is set and
// MouseLeftDown is clear. The click clears latch, plays "le", runs the button's Action and
// ends the pass (later buttons keep their hover flags); the clicked button is returned. When
// nothing was clicked latch takes MouseLeftDown and the result is nullptr.
TButton* RunButtonPass(std::span<TButton* const> order, bool& latch);
// The same without the final latch update, for screens that test more after their buttons.
TButton* TestButtons(std::span<TButton* const> order, bool& latch);
// Hover flag and "bon" of one button; returns whether the cursor is over it.
bool UpdateHover(TButton& button);

// Update pass: a hovered button's pulse falls by elapsed / 5000 and restarts at 1.0 when it
// drops below floor; a button that is not hovered is opaque.
void UpdatePulse(TButton& button, uint32_t elapsed, float floor = kButtonPulseFloor);

// Draws text with its top-left at (x, y) font units under a scale (sx, sy, sz), in colour,
// inside a matrix push/pop of its own. A missing font draws nothing.
void DrawLabel(FontObj* font, std::string_view text, float x, float y, float sx, float sy,
               const TColor& colour, float sz = 1.0f);
// A button's label in ButtonColour with the alpha of its pulse.
void DrawButton(FontObj* font, const TButton& button);

// One burst of edge swirls: a row along the bottom and a column on each side, every swirl with
// life parameter life (the positions only seed them; swirls orbit on their own).
void EmitEdgeSparks(TParticleSystem& particles, int life);
// The pacing of the menu screens: a burst with life 10 when more than 2,000 ticks have passed
// since the last one, then clock += elapsed. Called from Update.
void PaceEdgeSparks(uint32_t& clock, uint32_t elapsed, TParticleSystem* particles);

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
