#include "game/particles.h"

#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

#include "engine/genRandom.h"
#include "game/particle_types.h"
#include "render/genTextures.h"

// ---- the pool ------------------------------------------------------------------------------

// Particles of one class. A deque never moves what it holds, so a particle's address stays
// valid while the scene links it; freed particles are reused before the deque grows.
template <class T>
class TParticleSlots {
 public:
  T* Take(TParticlePool* pool) {
    if (!free_.empty()) {
      T* particle = free_.back();
      free_.pop_back();
      return particle;
    }
    T& particle = storage_.emplace_back();
    particle.Pool = pool;
    return &particle;
  }
  void Give(T* particle) { free_.push_back(particle); }
  int Taken() const { return static_cast<int>(storage_.size() - free_.size()); }

 private:
  std::deque<T> storage_;
  std::vector<T*> free_;
};

class TParticlePool {
 public:
  TParticleSlots<TBallSplashParticle> Splashes;
  TParticleSlots<TDEtParticle> Sparks;
  TParticleSlots<TRDEtParticle> Swirls;
};

// ---- the particles -------------------------------------------------------------------------

void TParticle::InitBase(uint32_t texture, float w, float x, float y) {
  Texture = texture;
  SetWidth(w);
  SetHeight(w);
  X = x;
  Y = y;
  State = kStateAlive;
  Color = TColor{1, 1, 1, 1};
  TextureInset = 0.0f;
  MouseEnabled = false;
  KeysEnabled = false;
}

void TParticle::Draw() {
  TGENBase2DSceneObject::Draw();
  if (Texture == 0) return;
  GfxSetBlend(TBlendMode::Additive);
  const TSprite sprite = Sprite();
  const float low = sprite.inset, high = 1.0f - sprite.inset;
  const TQuadCorner corners[4] = {{-sprite.hw, sprite.hh, low, high},
                                  {sprite.hw, sprite.hh, high, high},
                                  {sprite.hw, -sprite.hh, high, low},
                                  {-sprite.hw, -sprite.hh, low, low}};
  GfxPushMatrix();
  GfxTranslate(X, Y);
  GfxQuad(corners);
  GfxPopMatrix();
  GfxSetBlend(TBlendMode::Alpha);
}

bool TParticle::AdditiveSprite(TSprite& sprite, uint32_t& texture) const {
  if (Texture == 0) return false;
  texture = Texture;
  sprite = Sprite();
  return true;
}

TSprite TParticle::Sprite() const {
  // Only the lit middle of the texture is drawn, at the size it has within the whole quad.
  const float shown = 1.0f - 2.0f * TextureInset;
  return TSprite{X, Y, HalfWidth * shown, HalfHeight * shown, Color, TextureInset};
}

namespace {
// (random() - 0.5, random() - 0.5, random()), drawn in this order; not normalised.
TVector3 RandomDirection() {
  TVector3 d;
  d.x = Random() - 0.5f;
  d.y = Random() - 0.5f;
  d.z = Random();
  return d;
}
}  // namespace

// The splash's glow ("sparticle", 64 x 64) is lit only within its middle 40 texels: the 12 on
// each side hold dither of at most one level (0.7 % of its light), which no one sees. Drawing
// just the middle makes each of the hundreds of splashes of a won round's border cost 39 % of
// the pixels it did.
constexpr float kSplashInset = 12.0f / 64.0f;

void TBallSplashParticle::Init(uint32_t texture, const TColor& colour, float x, float y) {
  InitBase(texture, 7.0f, x, y);
  TextureInset = kSplashInset;
  Life = static_cast<float>(Random(10) + 5);
  MaxLife = Life;
  Speed = static_cast<float>(Random(50) + 10);
  Deceleration = -static_cast<float>(Random(100) + 10);
  Direction = RandomDirection();
  Color = colour;
  BaseColour = colour;
}

void TBallSplashParticle::Update(uint32_t elapsed) {
  const float e = static_cast<float>(elapsed);
  Life -= e / 1000.0f;
  const float fade = Life / MaxLife;
  Color = TColor{BaseColour.r * fade, BaseColour.g * fade, BaseColour.b * fade, Color.a};
  if (Life < 0.0f) State = kStateDead;
  // Speeds are in scene units per 20,000 ticks.
  X += e * Direction.x * Speed / 20000.0f;
  Y += e * Direction.y * Speed / 20000.0f;
  Speed += e * Deceleration / 20000.0f;
}

void TBallSplashParticle::Unlinked() {
  Pool->Splashes.Give(this);
}

void TDEtParticle::Init(uint32_t texture, int a, float x, float y) {
  InitBase(texture, 5.0f, x, y);
  Life = static_cast<float>(Random(a) + 1);
  MaxLife = Life;
  Speed = static_cast<float>(Random(70) + 10);
  Deceleration = -static_cast<float>(Random(100) + 50);
  Direction = RandomDirection();
}

void TDEtParticle::Update(uint32_t elapsed) {
  const float e = static_cast<float>(elapsed);
  Life -= e / 1000.0f;
  if (Life < 0.0f) State = kStateDead;
  X += e * Direction.x * Speed / 20000.0f;
  Y += e * Direction.y * Speed / 20000.0f;
  Speed += e * Deceleration / 20000.0f;
  const float grey = Life / MaxLife;
  Color = TColor{grey, grey, grey, Color.a};
}

void TDEtParticle::Unlinked() {
  Pool->Sparks.Give(this);
}

void TRDEtParticle::Init(uint32_t texture, int a, float x, float y) {
  const float w = Random() * 5.0f + 1.0f;
  InitBase(texture, w, x, y);
  Life = static_cast<float>(Random(a) + 1);
  HalfLife = Life / 2.0f;
  Angle = 0.0f;
  FadingOut = false;
  Radius = static_cast<float>(Random(70) + 15);
  RadiusRate = -static_cast<float>(Random(100) + 50);
}

void TRDEtParticle::Update(uint32_t elapsed) {
  const float e = static_cast<float>(elapsed);
  Life -= e / 10000.0f;
  if (Life < 0.0f) State = kStateDead;
  X = 10.0f - std::cos(Angle) * Radius;
  Y = -30.0f - std::sin(Angle) * Radius;
  Angle = std::fabs(Angle + e / 20000.0f);
  if (Angle > 2.0f * std::numbers::pi_v<float>) Angle = 0.0f;
  // The radius shrinks through 0 and grows again on the other side of the centre.
  Radius += e * RadiusRate / 20000.0f;
  if (Life < HalfLife) FadingOut = true;
  // Black at birth (invisible under additive blending), brightest at half its life.
  const float level = FadingOut ? Life / HalfLife : 2.0f - Life / HalfLife;
  Color = TColor{level, level, level, Color.a};
}

void TRDEtParticle::Unlinked() {
  Pool->Swirls.Give(this);
}

// ---- the emitter ---------------------------------------------------------------------------

TParticleSystem::TParticleSystem(TGEN2DScene* scene)
    : Scene(scene), pool_(std::make_unique<TParticlePool>()) {}

TParticleSystem::~TParticleSystem() {
  // The pool's memory goes with the system: unlink every particle of it the scene still holds.
  if (!Scene) return;
  using Node = ItemList<TGENBase2DSceneObject>::Node;
  Node* prev = nullptr;
  for (Node* node = Scene->Objects.First(); node;) {
    Node* next = node->next;
    auto* particle = dynamic_cast<TParticle*>(node->item);
    if (particle && particle->Pool == pool_.get()) {
      Scene->Objects.Unlink(prev, node);
    } else {
      prev = node;
    }
    node = next;
  }
}

void TParticleSystem::EmitSpark(int a, float x, float y) {
  TDEtParticle* spark = pool_->Sparks.Take(pool_.get());
  spark->Init(FindTexture("detpart"), a, x, y);
  Scene->AddObject(spark);
}

void TParticleSystem::EmitSwirl(int a, float x, float y) {
  TRDEtParticle* swirl = pool_->Swirls.Take(pool_.get());
  swirl->Init(FindTexture("rdp"), a, x, y);
  Scene->AddObject(swirl);
}

void TParticleSystem::EmitBurst(int n, const TColor& colour, float x, float y) {
  if (n <= 0) return;
  const uint32_t texture = FindTexture("sparticle");
  for (int i = 0; i < n; ++i) {
    TBallSplashParticle* splash = pool_->Splashes.Take(pool_.get());
    splash->Init(texture, colour, x, y);
    Scene->AddObject(splash);
  }
}

int TParticleSystem::LiveParticles() const {
  return pool_->Splashes.Taken() + pool_->Sparks.Taken() + pool_->Swirls.Taken();
}
