// Particles: lifetimes, motion and colour of the three kinds, additive drawing that puts the
// blend function back, and the pool that recycles what the scene unlinks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/genRandom.h"
#include "game/particle_types.h"
#include "game/particles.h"
#include "render/gen2DScene.h"
#include "render/genGeneralObjects.h"
#include "render/genRecordingBackend.h"

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { RandomSeed(99); }
  template <class T>
  T* Last() {
    T* last = nullptr;
    scene_.Objects.ForEach([&last](TGENBase2DSceneObject* o) {
      if (auto* p = dynamic_cast<T*>(o)) last = p;
    });
    return last;
  }
  TGEN2DScene scene_;
  TParticleSystem system_{&scene_};
};

TEST_F(ParticleTest, EmittersAddTheirParticlesToTheScene) {
  system_.EmitBurst(0, {1, 0, 0, 1}, 0, 0);
  EXPECT_TRUE(scene_.Objects.Empty());
  system_.EmitBurst(12, {1, 0, 0, 1}, 3, 4);
  system_.EmitSpark(5, 1, 2);
  system_.EmitSwirl(5, 1, 2);
  EXPECT_EQ(scene_.Objects.Count(), 14);
  EXPECT_EQ(system_.LiveParticles(), 14);

  const auto* splash = Last<TBallSplashParticle>();
  EXPECT_EQ(splash->X, 3.0f);
  EXPECT_EQ(splash->Width, 7.0f);
  EXPECT_EQ(splash->Color, (TColor{1, 0, 0, 1}));
  EXPECT_EQ(splash->BaseColour, (TColor{1, 0, 0, 1}));
  EXPECT_GE(splash->Life, 5.0f);
  EXPECT_LE(splash->Life, 14.0f);
  EXPECT_LT(splash->Deceleration, 0.0f);
  const auto* spark = Last<TDEtParticle>();
  EXPECT_EQ(spark->Width, 5.0f);
  EXPECT_GE(spark->Life, 1.0f);
  EXPECT_LE(spark->Life, 5.0f);
  const auto* swirl = Last<TRDEtParticle>();
  EXPECT_GE(swirl->Width, 1.0f);
  EXPECT_LT(swirl->Width, 6.0f);
  EXPECT_EQ(swirl->HalfLife, swirl->Life / 2);
  EXPECT_GE(swirl->Radius, 15.0f);
}

TEST_F(ParticleTest, ASparkOfLifeOneDiesInTheFirstUpdatePastATenthOfASecond) {
  system_.EmitSpark(1, 0, 0);
  TDEtParticle* spark = Last<TDEtParticle>();
  EXPECT_EQ(spark->Life, 1.0f);
  scene_.UpdateObjects(1000);  // life exactly 0: not below it yet
  EXPECT_EQ(system_.LiveParticles(), 1);
  EXPECT_FLOAT_EQ(spark->Color.r, 0.0f);  // darkened to black on the way
  scene_.UpdateObjects(1);
  EXPECT_EQ(system_.LiveParticles(), 0);
  EXPECT_TRUE(scene_.Objects.Empty());
}

TEST_F(ParticleTest, SplashesMoveSlowDownAndDarkenTowardsBlack) {
  system_.EmitBurst(1, {0.5f, 1, 1, 0.8f}, 0, 0);
  TBallSplashParticle* p = Last<TBallSplashParticle>();
  p->Life = p->MaxLife = 10;
  p->Speed = 30;
  p->Deceleration = -40;
  p->Direction = TVector3{0.4f, -0.2f, 0.5f};
  scene_.UpdateObjects(1000);
  EXPECT_FLOAT_EQ(p->X, 1000 * 0.4f * 30 / 20000);  // 6 units a second at first
  EXPECT_FLOAT_EQ(p->Y, 1000 * -0.2f * 30 / 20000);
  EXPECT_FLOAT_EQ(p->Speed, 30 - 1000.0f * 40 / 20000);
  EXPECT_FLOAT_EQ(p->Color.r, 0.45f);
  EXPECT_FLOAT_EQ(p->Color.g, 0.9f);
  EXPECT_EQ(p->Color.a, 0.8f);
}

TEST_F(ParticleTest, ASwirlFadesInFromBlackCirclesAndFadesOut) {
  system_.EmitSwirl(4, 50, 50);
  TRDEtParticle* s = Last<TRDEtParticle>();
  s->Life = 4;
  s->HalfLife = 2;
  s->Radius = 20;
  s->RadiusRate = -50;
  scene_.UpdateObjects(1);
  EXPECT_NEAR(s->Color.r, 0.0f, 1e-3);  // black: invisible under additive blending
  EXPECT_NEAR(s->X, 10 - 20, 1e-3);     // on its circle around (10, -30)
  EXPECT_NEAR(s->Y, -30, 1e-3);
  scene_.UpdateObjects(19999);  // 2 s: brightest at half its life
  EXPECT_NEAR(s->Color.r, 1.0f, 1e-3);
  EXPECT_NEAR(std::hypot(s->X - 10, s->Y + 30), std::fabs(20 - 50 * 1.0f / 20000), 1e-3);
  scene_.UpdateObjects(10000);
  EXPECT_TRUE(s->FadingOut);
  EXPECT_NEAR(s->Color.r, 0.5f, 1e-3);
  scene_.UpdateObjects(10001);
  EXPECT_EQ(system_.LiveParticles(), 0);
}

TEST_F(ParticleTest, DrawingIsAdditiveAndPutsTheBlendFunctionBack) {
  system_.EmitBurst(1, {1, 1, 1, 1}, 2, 3);
  system_.EmitSpark(3, 4, 5);
  system_.EmitSwirl(3, 4, 5);
  scene_.Objects.ForEach([](TGENBase2DSceneObject* o) { o->Texture = 9; });
  system_.EmitSpark(3, 0, 0);  // no texture: draws nothing
  TRecordingBackend backend;
  SetDrawBackend(&backend);
  // One by one, as a particle draws outside the scene's batched pass.
  scene_.Objects.ForEach([](TGENBase2DSceneObject* o) { o->Draw(); });
  SetDrawBackend(nullptr);
  const auto quads = backend.Quads();
  EXPECT_EQ(quads.size(), 3u);
  for (const TDrawCall& q : quads) {
    EXPECT_EQ(q.blend, TBlendMode::Additive);
    EXPECT_EQ(q.boundTexture, 9u);
    EXPECT_EQ(q.matrixDepth, 1);
  }
  EXPECT_EQ(backend.Blend(), TBlendMode::Alpha);
  EXPECT_EQ(backend.MatrixDepth(), 0);
  // Every additive quad is followed by the return to alpha blending before anything else.
  const auto& calls = backend.Calls();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind != TDrawCall::Quad) continue;
    size_t j = i + 1;
    while (j < calls.size() && calls[j].kind == TDrawCall::Pop) ++j;
    ASSERT_LT(j, calls.size());
    EXPECT_EQ(calls[j].kind, TDrawCall::Blend);
    EXPECT_EQ(calls[j].blend, TBlendMode::Alpha);
  }
}

// The scene's draw pass sends a run of particles one texture at a time (additive sums do not
// depend on order), keeps list order within a texture, draws other objects where they stand,
// and leaves the state that drawing the particles one by one would leave.
TEST_F(ParticleTest, TheDrawPassSendsARunOfParticlesInOneCallPerTexture) {
  TStaticImage first(5, 0, 0, 10, 10), between(6, 0, 0, 10, 10);
  scene_.AddObject(&first);
  system_.EmitSpark(3, 1, 1);
  system_.EmitBurst(1, {0.5f, 0.25f, 1, 1}, 2, 2);
  system_.EmitSpark(3, 3, 3);
  scene_.AddObject(&between);
  system_.EmitSpark(3, 4, 4);
  uint32_t texture = 20;
  scene_.Objects.ForEach([&texture](TGENBase2DSceneObject* o) {
    if (dynamic_cast<TDEtParticle*>(o)) o->Texture = 7;
    if (dynamic_cast<TBallSplashParticle*>(o)) o->Texture = 8;
    o->Color = TColor{0.1f * static_cast<float>(++texture - 20), 0.5f, 0.5f, 1};
  });

  TRecordingBackend oneByOne, batched;
  SetDrawBackend(&oneByOne);
  scene_.Objects.ForEach([](TGENBase2DSceneObject* o) { o->Draw(); });
  SetDrawBackend(&batched);
  scene_.DrawObjects();
  SetDrawBackend(nullptr);

  std::vector<std::pair<TDrawCall::Kind, std::vector<float>>> drawn;  // kind, x of each piece
  for (const TDrawCall& call : batched.Calls()) {
    if (call.kind == TDrawCall::Quad) drawn.push_back({call.kind, {static_cast<float>(call.boundTexture)}});
    if (call.kind != TDrawCall::Sprites) continue;
    std::vector<float> xs{static_cast<float>(call.texture)};
    for (const TSprite& sprite : call.sprites) xs.push_back(sprite.x);
    drawn.push_back({call.kind, xs});
  }
  const std::vector<std::pair<TDrawCall::Kind, std::vector<float>>> expected = {
      {TDrawCall::Quad, {5}}, {TDrawCall::Sprites, {7, 1, 3}}, {TDrawCall::Sprites, {8, 2}},
      {TDrawCall::Quad, {6}}, {TDrawCall::Sprites, {7, 4}},
  };
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(batched.BoundTexture(), oneByOne.BoundTexture());
  EXPECT_EQ(batched.GetColor(), oneByOne.GetColor());
  EXPECT_EQ(batched.Blend(), TBlendMode::Alpha);
  EXPECT_EQ(batched.MatrixDepth(), 0);
  // Each sprite carries the size and colour its own Draw would have used: a spark's whole
  // 5-unit dot, a splash's lit middle (12 texels of 64 left off each side of its 7 units).
  for (const TDrawCall& call : batched.Calls()) {
    for (const TSprite& sprite : call.sprites) {
      EXPECT_EQ(sprite.hw, call.texture == 7 ? 2.5f : 3.5f * 40.0f / 64.0f);
      EXPECT_EQ(sprite.hh, sprite.hw);
      EXPECT_EQ(sprite.inset, call.texture == 7 ? 0.0f : 12.0f / 64.0f);
    }
  }
  // Drawn one by one, a splash shows the same part of its texture at the same size.
  int splashQuads = 0;
  for (const TDrawCall& call : oneByOne.Quads()) {
    if (call.boundTexture != 8) continue;
    ++splashQuads;
    EXPECT_EQ(call.corners[1].x, 3.5f * 40.0f / 64.0f);
    EXPECT_EQ(call.corners[1].s, 52.0f / 64.0f);
    EXPECT_EQ(call.corners[3].t, 12.0f / 64.0f);
  }
  EXPECT_GT(splashQuads, 0);
  scene_.RemoveObject(&first);
  scene_.RemoveObject(&between);
}

TEST_F(ParticleTest, DeadParticlesAreRecycledSoMemoryStaysFlat) {
  std::set<TGENBase2DSceneObject*> first;
  system_.EmitBurst(200, {1, 1, 1, 1}, 0, 0);
  scene_.Objects.ForEach([&first](TGENBase2DSceneObject* o) { first.insert(o); });
  for (int round = 0; round < 50; ++round) {
    scene_.UpdateObjects(20000);  // every splash dies within 1.4 s
    ASSERT_EQ(system_.LiveParticles(), 0);
    system_.EmitBurst(200, {1, 1, 1, 1}, 0, 0);
  }
  // The last burst lives in the slots of the first.
  scene_.Objects.ForEach([&first](TGENBase2DSceneObject* o) { EXPECT_TRUE(first.count(o)); });
}

TEST(ParticleSystem, GoingAwayTakesItsParticlesOutOfTheScene) {
  TGEN2DScene scene;
  TParticleSystem other(&scene);
  other.EmitSpark(5, 0, 0);
  {
    TParticleSystem system(&scene);
    system.EmitBurst(5, {1, 1, 1, 1}, 0, 0);
    system.EmitSwirl(5, 0, 0);
    EXPECT_EQ(scene.Objects.Count(), 7);
  }
  EXPECT_EQ(scene.Objects.Count(), 1);
  scene.UpdateObjects(160);
  EXPECT_EQ(other.LiveParticles(), 1);
}

}  // namespace
