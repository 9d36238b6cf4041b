#include "render/gen2DScene.h"

#include <algorithm>

#include "engine/genUtils.h"

TGEN2DScene* CurrentScene = nullptr;

void TGENBase2DSceneObject::Draw() {
  if (Texture != 0) GfxBindTexture(Texture);
  GfxSetColor(Color);
}

TGEN2DScene::TGEN2DScene() {
  LogLine("Creating game scene");
}

void TGEN2DScene::AddObject(TGENBase2DSceneObject* object) {
  Objects.Append(object);
  object->Scene = this;
}

int TGEN2DScene::RemoveObject(TGENBase2DSceneObject* object) {
  return Objects.Remove(object);
}

void TGEN2DScene::MakeCurrent() {
  CurrentScene = this;
}

void TGEN2DScene::DrawObjects() {
  for (auto* node = Objects.First(); node;) {
    auto* next = node->next;
    TBatchedSprite sprite{};
    if (node->item->AdditiveSprite(sprite.sprite, sprite.texture)) {
      run_.push_back(sprite);
    } else {
      DrawSpriteRun();
      node->item->Draw();
    }
    node = next;
  }
  DrawSpriteRun();
}

void TGEN2DScene::DrawSpriteRun() {
  if (run_.empty()) return;
  const TBatchedSprite last = run_.back();
  // Additive blending saturates a sum of non-negative terms, so the order of the sprites in a
  // run never changes a pixel: the run may go out texture by texture.
  std::stable_sort(run_.begin(), run_.end(),
                   [](const TBatchedSprite& a, const TBatchedSprite& b) { return a.texture < b.texture; });
  for (size_t first = 0; first < run_.size();) {
    size_t end = first;
    group_.clear();
    while (end < run_.size() && run_[end].texture == run_[first].texture)
      group_.push_back(run_[end++].sprite);
    DrawBackend().AdditiveSprites(run_[first].texture, group_.data(), group_.size());
    first = end;
  }
  // What drawing them one by one would have left: the last one's texture and colour.
  GfxBindTexture(last.texture);
  GfxSetColor(last.sprite.color);
  run_.clear();
}

void TGEN2DScene::UpdateObjects(uint32_t elapsed) {
  using Node = ItemList<TGENBase2DSceneObject>::Node;
  Node* prev = nullptr;
  for (Node* node = Objects.First(); node;) {
    TGENBase2DSceneObject* object = node->item;
    if (object->State == kStateAlive) object->Update(elapsed);
    // Read the next entry only now: an object appended during this Update is reached in the
    // same pass.
    Node* next = node->next;
    if (object->State == kStateDead) {
      // The walk holds the predecessor, so unlinking costs nothing however long the list is.
      Objects.Unlink(prev, node);
      object->Unlinked();
    } else {
      prev = node;
    }
    node = next;
  }
}

void TGEN2DScene::DispatchMouse() {
  for (auto* node = Objects.First(); node;) {
    TGENBase2DSceneObject* object = node->item;
    if (object->State == kStateAlive && object->MouseEnabled) object->HandleMouse();
    node = node->next;
  }
}

void TGEN2DScene::DispatchKeys() {
  for (auto* node = Objects.First(); node;) {
    TGENBase2DSceneObject* object = node->item;
    if (object->State == kStateAlive && object->KeysEnabled) object->HandleKeys();
    node = node->next;
  }
}
