// One frame of the main loop over scenes of probes: the order of the passes, the mouse pass
// that devMouse switches off, a scene switch inside a pass, and the ticks the update pass gets
// from a timer restarted right after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/genWindow.h"
#include "engine/genSettings.h"
#include "engine/genTimer.h"
#include "render/gen2DScene.h"
#include "render/genGLRender.h"

namespace {

using Calls = std::vector<std::string>;

int64_t g_now = 0;  // counts of a 10 MHz counter: 1000 counts are one tick
int64_t Counter() {
  return g_now;
}

// Records its passes as "<name>.<pass>"; each pass may run an action of the test.
class TStep : public TGENBase2DSceneObject {
 public:
  TStep(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {
    MouseEnabled = KeysEnabled = true;
  }
  void Draw() override {
    calls_.push_back(name_ + ".draw");
    if (OnDraw) OnDraw();
  }
  void Update(uint32_t elapsed) override {
    calls_.push_back(name_ + ".update " + std::to_string(elapsed));
    if (OnUpdate) OnUpdate();
  }
  void HandleMouse() override { calls_.push_back(name_ + ".mouse"); }
  void HandleKeys() override {
    calls_.push_back(name_ + ".keys");
    if (OnKeys) OnKeys();
  }
  std::function<void()> OnDraw, OnUpdate, OnKeys;

 private:
  std::string name_;
  Calls& calls_;
};

class OneFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    GENSettings = TGENSettings{};
    g_now = 0;
    SetTimingSource(&Counter, 10'000'000);
    before_ = CurrentScene;
  }
  void TearDown() override {
    CurrentScene = before_;
    SetTimingSource(nullptr, 0);
    GENSettings = TGENSettings{};
  }
  // A frame 1 ms (10 ticks) after the timer's restart.
  Calls Frame(TGENTimer& timer) {
    g_now += 10'000;
    ProduceFrame(timer, render_);
    Calls out;
    out.swap(calls_);
    return out;
  }

  Calls calls_;
  TGEN2DRender render_;  // no device: clear, flush and swap do nothing here
  TGEN2DScene* before_ = nullptr;
};

}  // namespace

TEST_F(OneFrame, KeysMouseUpdateDrawAndTheMouseOnlyWithDevMouse) {
  struct Case {
    bool devMouse;
    bool sceneCurrent;
    Calls expected;
  };
  const Case cases[] = {
      {true, true, {"a.keys", "a.mouse", "a.update 10", "a.draw"}},
      {false, true, {"a.keys", "a.update 10", "a.draw"}},
      {true, false, {}},  // no scene: the frame runs and touches nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "devMouse " << c.devMouse << ", scene " << c.sceneCurrent);
    GENSettings.MouseDevice = c.devMouse;
    TGEN2DScene scene;
    TStep a("a", calls_);
    scene.AddObject(&a);
    CurrentScene = c.sceneCurrent ? &scene : nullptr;
    TGENTimer timer;
    timer.Restart();
    EXPECT_EQ(Frame(timer), c.expected);
  }
}

TEST_F(OneFrame, ASwitchInTheKeyboardPassCountsForTheRestOfTheFrame) {
  TGEN2DScene menu, game;
  TStep a("a", calls_), b("b", calls_);
  menu.AddObject(&a);
  game.AddObject(&b);
  a.OnKeys = [&] { game.MakeCurrent(); };
  menu.MakeCurrent();
  TGENTimer timer;
  timer.Restart();
  EXPECT_EQ(Frame(timer), (Calls{"a.keys", "b.mouse", "b.update 10", "b.draw"}));
  EXPECT_EQ(CurrentScene, &game);
}

TEST_F(OneFrame, TheUpdateGetsTheTimeSinceTheLastUpdateEndedNotTheUpdateItself) {
  TGEN2DScene scene;
  TStep a("a", calls_);
  scene.AddObject(&a);
  a.OnUpdate = [] { g_now += 50'000; };  // each update takes 5 ms
  a.OnDraw = [] { g_now += 20'000; };    // each draw takes 2 ms
  scene.MakeCurrent();
  TGENTimer timer;
  timer.Restart();
  // First frame: the 1 ms before it. Later ones: their own 1 ms and the previous frame's draw.
  EXPECT_EQ(Frame(timer), (Calls{"a.keys", "a.mouse", "a.update 10", "a.draw"}));
  EXPECT_EQ(Frame(timer), (Calls{"a.keys", "a.mouse", "a.update 30", "a.draw"}));
  // An idle spell of 10 s between frames (a minimised window) all goes to the next frame.
  g_now += 100'000'000;
  EXPECT_EQ(Frame(timer), (Calls{"a.keys", "a.mouse", "a.update 100030", "a.draw"}));
}
