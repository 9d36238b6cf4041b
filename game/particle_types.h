// The three particle classes behind TParticleSystem (private to game/). Particles are scene
// objects in scene units, drawn with additive blending; they move, fade and mark themselves
// dead, the scene unlinks them and their pool takes them back (Unlinked). Init sets every
// field, so a recycled particle starts exactly like a new one.
#pragma once

#include <cstdint>

#include "game/ball.h"
#include "render/gen2DScene.h"

class TParticlePool;

class TParticle : public TGENBase2DSceneObject {
 public:
  // Base draw (texture, colour), then the quad with source one, destination one, then the
  // blend function back to source alpha, one minus source alpha. Nothing without a texture.
  void Draw() override;
  // The same picture as Draw, handed to the scene's batched draw pass (none without texture).
  bool AdditiveSprite(TSprite& sprite, uint32_t& texture) const override;

  TParticlePool* Pool = nullptr;
  // The part of the texture drawn: from TextureInset to 1 - TextureInset both ways, shrunk
  // to match, so a glow with a dark rim is drawn no larger than it looks (0: all of it).
  float TextureInset = 0.0f;

 protected:
  // What Draw shows: the lit part of the Width x Height quad around (X, Y), in Color.
  TSprite Sprite() const;
  // Resets what every particle shares: alive, at (x, y), w x w, white, no input.
  void InitBase(uint32_t texture, float w, float x, float y);
};

// Splash: a burst of one colour that darkens as it dies (0.5 to 1.4 seconds).
class TBallSplashParticle : public TParticle {
 public:
  void Init(uint32_t texture, const TColor& colour, float x, float y);
  void Update(uint32_t elapsed) override;
  void Unlinked() override;

  float Life = 0, MaxLife = 0, Speed = 0;
  TVector3 Direction;  // not normalised
  float Deceleration = 0;
  TColor BaseColour;
};

// Spark: white, darkening to black; life parameter a gives 0.1 to a / 10 seconds.
class TDEtParticle : public TParticle {
 public:
  void Init(uint32_t texture, int a, float x, float y);
  void Update(uint32_t elapsed) override;
  void Unlinked() override;

  float Life = 0, MaxLife = 0, Speed = 0;
  TVector3 Direction;
  float Deceleration = 0;
};

// Swirl: circles the scene point (10, -30) on a shrinking (then growing) radius, fading in
// from black to its brightest at half its life and out again.
class TRDEtParticle : public TParticle {
 public:
  void Init(uint32_t texture, int a, float x, float y);
  void Update(uint32_t elapsed) override;
  void Unlinked() override;

  bool FadingOut = false;
  float Life = 0, Angle = 0, HalfLife = 0, Radius = 0, RadiusRate = 0;
};
