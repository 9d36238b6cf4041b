// The one particle facility. A TParticleSystem is bound to a scene and appends short-lived
// particles to it; particles move, fade and mark themselves dead, the scene unlinks them and
// the system takes them back into its pool, so a burst costs no heap allocation per particle
// and memory stays flat however long the game runs. Positions are in scene units.
#pragma once

#include <cstdint>
#include <memory>

#include "render/gen2DScene.h"

class TParticlePool;

class TParticleSystem {
 public:
  explicit TParticleSystem(TGEN2DScene* scene);
  ~TParticleSystem();
  TParticleSystem(const TParticleSystem&) = delete;
  TParticleSystem& operator=(const TParticleSystem&) = delete;

  // One spark (white, darkening to black) with life parameter a at (x, y).
  void EmitSpark(int a, float x, float y);
  // One swirl with life parameter a; it orbits the scene point (10, -30) from its first update.
  void EmitSwirl(int a, float x, float y);
  // n splash particles of one colour at (x, y); n = 0 emits nothing.
  void EmitBurst(int n, const TColor& colour, float x, float y);

  // Particles currently alive in the scene (tests and benchmarks).
  int LiveParticles() const;

  TGEN2DScene* Scene;

 private:
  std::unique_ptr<TParticlePool> pool_;
};
