// Scene objects and scenes. Everything visible, and everything that reacts to time or input,
// is a TGENBase2DSceneObject in a TGEN2DScene: an ordered list drawn, updated and given input
// in list order. Exactly one scene is current; the main loop drives only that one. Scenes
// never own their objects: something else always does (a screen's owner, the field, a
// particle pool).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/genList.h"
#include "render/genDraw.h"

class TGEN2DScene;

enum : uint8_t { kStateDead = 0, kStateAlive = 2 };

class TGENBase2DSceneObject {
 public:
  TGENBase2DSceneObject() = default;
  virtual ~TGENBase2DSceneObject() = default;
  TGENBase2DSceneObject(const TGENBase2DSceneObject&) = delete;
  TGENBase2DSceneObject& operator=(const TGENBase2DSceneObject&) = delete;

  // Draw pass, every frame, dead or alive. The base binds Texture when it is not 0 and sets
  // the current colour to Color; it draws no geometry. Derived Draws call it first.
  virtual void Draw();
  // Update pass, alive objects only; elapsed is in ticks of 0.1 ms since the last update.
  virtual void Update(uint32_t elapsed) = 0;
  // Mouse pass (alive objects with MouseEnabled); reads the frame's input record.
  virtual void HandleMouse() {}
  // Keyboard pass (alive objects with KeysEnabled); reads the frame's input record.
  virtual void HandleKeys() {}
  // Called by the update pass right after it unlinked this dead object from its scene.
  // Owners that recycle objects (the particle pool) take them back here.
  virtual void Unlinked() {}
  // Objects whose whole Draw is one additive sprite (the particles) say so here, with their
  // texture, so the draw pass can send a run of them in one call per texture. The default
  // draws through Draw.
  virtual bool AdditiveSprite(TSprite& /*sprite*/, uint32_t& /*texture*/) const { return false; }

  void SetWidth(float w) {
    Width = w;
    HalfWidth = w / 2.0f;
  }
  void SetHeight(float h) {
    Height = h;
    HalfHeight = h / 2.0f;
  }

  float Width = 10.0f;
  float Height = 10.0f;
  TGEN2DScene* Scene = nullptr;  // set by AddObject
  float X = 0.0f;                // centre
  float Y = 0.0f;
  float HalfWidth = 5.0f;
  float HalfHeight = 5.0f;
  uint8_t State = kStateAlive;  // 2 alive, 0 dead, anything else dormant
  uint32_t Texture = 0;         // 0: no texture of its own
  TColor Color;
  bool MouseEnabled = false;
  bool KeysEnabled = false;
};

class TGEN2DScene {
 public:
  // Logs "Creating game scene".
  TGEN2DScene();
  TGEN2DScene(const TGEN2DScene&) = delete;
  TGEN2DScene& operator=(const TGEN2DScene&) = delete;

  // Appends the object and sets its Scene. Never fails, never checks for duplicates.
  void AddObject(TGENBase2DSceneObject* object);
  // Unlinks the first entry of the object; its position, or -1 when absent. Not destroyed.
  // Outside the passes only: a pass holds the entries next to the one it is at, and this frees
  // an entry. During a pass an object leaves by setting its State to dead.
  int RemoveObject(TGENBase2DSceneObject* object);
  // This scene becomes CurrentScene; nothing else changes.
  void MakeCurrent();

  // The four passes. Draw: every object in order, whatever its State. Update: alive objects
  // get Update; the next entry is read only after the call; dead objects are unlinked (an
  // object appended during the pass is updated in the same pass; one killed by a later object
  // is drawn once more). Mouse and keys: alive objects with the flag set, in order.
  // Consecutive additive sprites are drawn one texture at a time, with the same pixels (their
  // sums do not depend on order) and the state the last one's Draw would leave.
  void DrawObjects();
  void UpdateObjects(uint32_t elapsed);
  void DispatchMouse();
  void DispatchKeys();

  ItemList<TGENBase2DSceneObject> Objects;
  bool NoClear = false;

 private:
  struct TBatchedSprite {
    uint32_t texture;
    TSprite sprite;
  };
  void DrawSpriteRun();

  // The run of sprites waiting to be drawn, and one texture's share of it; kept between
  // frames so a draw pass allocates nothing once warm.
  std::vector<TBatchedSprite> run_;
  std::vector<TSprite> group_;
};

// The scene the main loop drives; nullptr until the loading screen makes its scene current.
extern TGEN2DScene* CurrentScene;
