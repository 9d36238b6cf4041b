// The four passes over a scene: who is drawn, updated and given input, and how objects that
// die, appear or doze during a pass are treated.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "render/gen2DScene.h"
#include "render/genGeneralObjects.h"
#include "render/genRecordingBackend.h"

namespace {

// Records its calls as "<name>.<call>" and runs an optional action inside Update.
class TProbe : public TGENBase2DSceneObject {
 public:
  TProbe(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
  void Draw() override { calls_.push_back(name_ + ".draw"); }
  // Recording before OnUpdate runs puts this update ahead of anything the action sets off, such as
  // an unlinked entry or another object's update.
  void Update(uint32_t elapsed) override {
    calls_.push_back(name_ + ".update " + std::to_string(elapsed));
    if (OnUpdate) OnUpdate();
  }
  void HandleMouse() override { calls_.push_back(name_ + ".mouse"); }
  void HandleKeys() override { calls_.push_back(name_ + ".keys"); }
  void Unlinked() override { calls_.push_back(name_ + ".unlinked"); }
  std::function<void()> OnUpdate;

 private:
  std::string name_;
  std::vector<std::string>& calls_;
};

class ScenePasses : public ::testing::Test {
 protected:
  // Swapping leaves calls empty, so each expectation sees only what was recorded since the
  // previous Take.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
  std::vector<std::string> calls;
  TGEN2DScene scene;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(ScenePasses, AnEmptySceneDoesNothing) {
  scene.DispatchKeys();
  scene.DispatchMouse();
  scene.UpdateObjects(10);
  scene.DrawObjects();
  EXPECT_TRUE(scene.Objects.Empty());
}

// Only a gets both passes; b is dead and c dormant (state 1), so neither gets input despite
// asking, and d gets keys only. The keys entries come first because DispatchKeys is called first.
TEST_F(ScenePasses, InputGoesOnlyToLivingObjectsThatAskForIt) {
  TProbe a("a", calls), b("b", calls), c("c", calls), d("d", calls);
  a.MouseEnabled = a.KeysEnabled = true;
  b.MouseEnabled = true;
  b.State = kStateDead;
  c.KeysEnabled = true;
  c.State = 1;  // dormant
  d.KeysEnabled = true;
  for (TProbe* p : {&a, &b, &c, &d}) scene.AddObject(p);
  EXPECT_EQ(a.Scene, &scene);
  scene.DispatchKeys();
  scene.DispatchMouse();
  EXPECT_EQ(Take(), (Calls{"a.keys", "d.keys", "a.mouse"}));
}

// A dormant object is skipped by UpdateObjects yet still drawn, and drawing follows the order of
// adding.
TEST_F(ScenePasses, DormantObjectsAreDrawnButNeverUpdated) {
  TProbe a("a", calls), b("b", calls);
  b.State = 1;
  scene.AddObject(&a);
  scene.AddObject(&b);
  scene.UpdateObjects(7);
  scene.DrawObjects();
  EXPECT_EQ(Take(), (Calls{"a.update 7", "a.draw", "b.draw"}));
}

// Dying inside its own Update gets a unlinked right after that update, before b is reached, so the
// draw pass no longer sees it and one object remains.
TEST_F(ScenePasses, AnObjectThatDiesInItsUpdateIsUnlinkedAtOnceAndNotDrawn) {
  TProbe a("a", calls), b("b", calls);
  a.OnUpdate = [&] { a.State = kStateDead; };
  scene.AddObject(&a);
  scene.AddObject(&b);
  scene.UpdateObjects(1);
  scene.DrawObjects();
  EXPECT_EQ(Take(), (Calls{"a.update 1", "a.unlinked", "b.update 1", "b.draw"}));
  EXPECT_EQ(scene.Objects.Count(), 1);
}

TEST_F(ScenePasses, AnObjectAddedDuringTheUpdatePassIsUpdatedInTheSamePass) {
  TProbe a("a", calls), spawned("spawned", calls);
  a.OnUpdate = [&] {
    // The guard keeps spawned from being added twice; the appended object is reached later in the
    // same pass with the same elapsed value, 3.
    if (!spawned.Scene) scene.AddObject(&spawned);
  };
  scene.AddObject(&a);
  scene.UpdateObjects(3);
  EXPECT_EQ(Take(), (Calls{"a.update 3", "spawned.update 3"}));
}

// Trace: early is updated before killer marks both dead; late, not reached yet, is unlinked
// without an update, while early, already passed, stays listed and is drawn this frame.
TEST_F(ScenePasses, KillingALaterObjectSkipsItKillingAnEarlierOneDrawsItOnceMore) {
  TProbe early("early", calls), killer("killer", calls), late("late", calls);
  killer.OnUpdate = [&] {
    early.State = kStateDead;
    late.State = kStateDead;
  };
  scene.AddObject(&early);
  scene.AddObject(&killer);
  scene.AddObject(&late);
  scene.UpdateObjects(1);
  scene.DrawObjects();
  // The later one is skipped and unlinked in this pass; the earlier one stays for a frame.
  EXPECT_EQ(Take(),
            (Calls{"early.update 1", "killer.update 1", "late.unlinked", "early.draw", "killer.draw"}));
  // With the hook cleared, the next pass unlinks early when it reaches it, again without an
  // update, and killer carries on alone.
  killer.OnUpdate = nullptr;
  scene.UpdateObjects(1);
  scene.DrawObjects();
  EXPECT_EQ(Take(), (Calls{"early.unlinked", "killer.update 1", "killer.draw"}));
}

TEST_F(ScenePasses, RemoveReportsThePositionAndMakeCurrentSwitchesTheDrivenScene) {
  TProbe a("a", calls), b("b", calls);
  scene.AddObject(&a);
  scene.AddObject(&b);
  // RemoveObject returns the zero-based position the object had, here 1 for b, and -1 once the
  // object is no longer listed.
  EXPECT_EQ(scene.RemoveObject(&b), 1);
  EXPECT_EQ(scene.RemoveObject(&b), -1);
  TGEN2DScene* const before = CurrentScene;
  scene.MakeCurrent();
  EXPECT_EQ(CurrentScene, &scene);
  CurrentScene = before;
}

TEST(SceneObjects, BaseDrawBindsOnlyAnOwnTextureAndAlwaysSetsTheColour) {
  TRecordingBackend backend;
  SetDrawBackend(&backend);
  // Binding 9 beforehand shows that an object with texture 0 leaves the backend's bound texture
  // alone.
  backend.BindTexture(9);
  backend.ClearCalls();

  // TStaticImage takes texture, centre x and y, width and height, as the next test's calls show;
  // with texture 0 not even the quad is sent.
  TStaticImage none(0, 1, 2, 10, 4);
  none.Color = {0.5f, 0.25f, 1.0f, 0.75f};
  none.Draw();
  ASSERT_EQ(backend.Calls().size(), 1u);  // only the colour: no bind, no quad
  EXPECT_EQ(backend.Calls()[0].kind, TDrawCall::Color);
  EXPECT_EQ(backend.GetColor(), none.Color);
  EXPECT_EQ(backend.BoundTexture(), 9u);

  backend.ClearCalls();
  // The background's quad spans -50 to 50 on both axes, with texture coordinates running 0 to 6
  // across and 0 to 11 up, and leaves no matrix pushed.
  TBackGround tiles(4, 6, 11);
  tiles.Draw();
  const auto quads = backend.Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].boundTexture, 4u);
  const TQuadCorner expected[4] = {{-50, 50, 0, 11}, {50, 50, 6, 11}, {50, -50, 6, 0}, {-50, -50, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quads[0].corners[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(quads[0].corners[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(quads[0].corners[i].s, expected[i].s) << i;
    EXPECT_FLOAT_EQ(quads[0].corners[i].t, expected[i].t) << i;
  }
  EXPECT_EQ(backend.MatrixDepth(), 0);
  SetDrawBackend(nullptr);
}

TEST(SceneObjects, AStaticImageIsAnUprightQuadAroundItsCentreInAMatrixOfItsOwn) {
  TRecordingBackend backend;
  SetDrawBackend(&backend);
  TStaticImage image(5, 1, 2, 10, 4);
  image.Color = {1, 0.5f, 0.5f, 0.25f};
  image.Draw();
  const auto& calls = backend.Calls();
  // The colour is set before the matrix push, and the quad is sent inside the pushed matrix after
  // translating to the centre (1, 2).
  const TDrawCall::Kind order[] = {TDrawCall::Bind,      TDrawCall::Color, TDrawCall::Push,
                                   TDrawCall::Translate, TDrawCall::Quad,  TDrawCall::Pop};
  ASSERT_EQ(calls.size(), std::size(order));
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].kind, order[i]) << i;
  EXPECT_EQ(calls[0].texture, 5u);
  EXPECT_EQ(calls[1].color, image.Color);
  EXPECT_FLOAT_EQ(calls[3].x, 1.0f);
  EXPECT_FLOAT_EQ(calls[3].y, 2.0f);
  // Texture row 0 at the bottom edge: the loaders deliver rows bottom-up, so pictures stand.
  const TQuadCorner expected[4] = {{-5, 2, 0, 1}, {5, 2, 1, 1}, {5, -2, 1, 0}, {-5, -2, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(calls[4].corners[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(calls[4].corners[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(calls[4].corners[i].s, expected[i].s) << i;
    EXPECT_FLOAT_EQ(calls[4].corners[i].t, expected[i].t) << i;
  }
  EXPECT_EQ(calls[4].matrixDepth, 1);
  EXPECT_EQ(backend.MatrixDepth(), 0);
  SetDrawBackend(nullptr);
}
