// The owners of the field's pieces (private to game/). TField's lists never own their items:
// every ball, finished line, growing line and region a field creates is owned by that field's
// store. Taking a piece off the field marks it dead and unlinks it; the store releases dead
// pieces at the end of the field's update, when no pass walks a list that could reach them.
// So removal during a pass is safe (a walk skips dead pieces, their memory is still there)
// and memory stays flat however many rounds are played.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/genList.h"
#include "game/ball.h"
#include "game/game_scene.h"
#include "game/lines.h"
#include "game/regions.h"

struct TFieldStore {
  std::vector<std::unique_ptr<TBALL>> Balls;
  std::vector<std::unique_ptr<TLINE>> Lines;
  std::vector<std::unique_ptr<TDET>> GrowingLines;
  std::vector<std::unique_ptr<TFreePart>> Regions;
  // Snapshots the update walks take, kept here so a frame allocates nothing.
  std::vector<TBALL*> BallWalk;
  std::vector<TLINE*> LineWalk;
  std::vector<TDET*> GrowingLineWalk;
  std::vector<TFreePart*> RegionWalk;
};

// The store of a field (TField::Store): every piece the field made and has not released yet.
TFieldStore& FieldStore(const TField& field);

// New pieces, owned by the field's store and linked into its lists.
TBALL* SpawnBall(TField& field);
// A finished line; at the front of Lines (new lines) or at the back (the walls of a round).
TLINE* AddLine(TField& field, float x1, float y1, float x2, float y2, bool atFront);

// Takes every piece off a list: each is marked dead (no walk updates it again) and unlinked.
template <class T>
void EmptyList(ItemList<T>& list) {
  list.ForEach([](T* item) { item->State = kStateDead; });
  list.Clear();
}

// Updates every alive piece of a list in list order and unlinks each that is dead after its
// own update. The walk goes over a snapshot, so a piece's update may empty or change any of
// the field's lists: pieces taken off meanwhile are dead and skipped, and stay allocated until
// the end of the field's update.
template <class T>
void UpdateList(ItemList<T>& list, uint32_t elapsed, std::vector<T*>& walk) {
  walk.clear();
  list.ForEach([&walk](T* item) { walk.push_back(item); });
  for (T* item : walk) {
    if (item->State == kStateAlive) item->Update(elapsed);
    if (item->State == kStateDead) list.Remove(item);
  }
}

// End of the field's update: frees every dead piece (unlinking it first if something left it
// in its list).
template <class T>
void ReleaseDead(std::vector<std::unique_ptr<T>>& owner, ItemList<T>& list) {
  std::erase_if(owner, [&list](const std::unique_ptr<T>& item) {
    if (item->State != kStateDead) return false;
    list.Remove(item.get());
    return true;
  });
}
