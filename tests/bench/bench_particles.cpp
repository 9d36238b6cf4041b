// The scene's update pass over live particles: the cost per frame must grow linearly with
// their number (one walk, no search, no allocation). Run by hand:
//   ./bench_particles --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "engine/genRandom.h"
#include "game/particle_types.h"
#include "game/particles.h"
#include "render/gen2DScene.h"

namespace {

void BM_SceneUpdateWithLiveParticles(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  RandomSeed(1);
  TGEN2DScene scene;
  TParticleSystem system(&scene);
  // A third of each kind. Lives are made long enough that none dies while the benchmark runs,
  // so every update walks the same number of particles.
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 100) - 50.0f;
    switch (i % 3) {
      case 0:
        system.EmitSpark(10, x, 0);
        break;
      case 1:
        system.EmitSwirl(10, x, 0);
        break;
      default:
        system.EmitBurst(1, {1, 0.5f, 0.2f, 1}, x, 0);
        break;
    }
  }
  scene.Objects.ForEach([](TGENBase2DSceneObject* o) {
    if (auto* p = dynamic_cast<TBallSplashParticle*>(o)) p->Life = p->MaxLife = 1e9f;
    if (auto* p = dynamic_cast<TDEtParticle*>(o)) p->Life = p->MaxLife = 1e9f;
    if (auto* p = dynamic_cast<TRDEtParticle*>(o)) p->Life = 1e9f, p->HalfLife = 5e8f;
  });
  for (auto _ : state) {
    scene.UpdateObjects(16);
    benchmark::ClobberMemory();
  }
  if (system.LiveParticles() != count) state.SkipWithError("particles died during the run");
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SceneUpdateWithLiveParticles)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
