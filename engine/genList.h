// ItemList: the singly linked list of item references that scenes and the field use. A list
// never owns its items: adding, removing or clearing frees no item. Nodes come from a free
// list shared by all lists of one item type, so linking and unlinking in steady state costs
// no heap allocation (a burst of particles is just a few pointer moves).
#pragma once

#include <utility>

#include "engine/genRandom.h"

template <class T>
class ItemList {
 public:
  struct Node {
    T* item = nullptr;
    Node* next = nullptr;
  };

  ItemList() = default;
  ~ItemList() { Clear(); }
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;
  ItemList(ItemList&& other) noexcept { Swap(other); }
  ItemList& operator=(ItemList&& other) noexcept {
    if (this != &other) {
      Clear();
      Swap(other);
    }
    return *this;
  }

  Node* First() const { return head_; }
  bool Empty() const { return head_ == nullptr; }

  // New node at the tail.
  void Append(T* item) {
    Node* node = NewNode(item);
    if (tail_) {
      tail_->next = node;
    } else {
      head_ = node;
    }
    tail_ = node;
  }

  // New node at the head.
  void PushFront(T* item) {
    Node* node = NewNode(item);
    node->next = head_;
    head_ = node;
    if (!tail_) tail_ = node;
  }

  // Unlinks the first node holding item (by identity); returns its 0-based position or -1.
  int Remove(const T* item) {
    Node* prev = nullptr;
    int index = 0;
    for (Node* node = head_; node; prev = node, node = node->next, ++index) {
      if (node->item == item) {
        Unlink(prev, node);
        return index;
      }
    }
    return -1;
  }

  // Unlinks node, whose predecessor is prev (nullptr for the head), in constant time. Passes
  // that walk the list and drop what died use this instead of a search from the front.
  void Unlink(Node* prev, Node* node) {
    if (prev) {
      prev->next = node->next;
    } else {
      head_ = node->next;
    }
    if (tail_ == node) tail_ = prev;
    FreeNode(node);
  }

  int Count() const {
    int n = 0;
    for (Node* node = head_; node; node = node->next) ++n;
    return n;
  }

  // Callers keep index below Count(); an index past the end gives nullptr.
  T* At(int index) const {
    Node* node = head_;
    while (node && index > 0) {
      node = node->next;
      --index;
    }
    return node ? node->item : nullptr;
  }

  void Clear() {
    while (head_) {
      Node* next = head_->next;
      FreeNode(head_);
      head_ = next;
    }
    tail_ = nullptr;
  }

  template <class F>
  void ForEach(F&& f) const {
    for (Node* node = head_; node; node = node->next) f(node->item);
  }

 private:
  void Swap(ItemList& other) noexcept {
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
  }

  static Node*& FreeNodes() {
    static Node* free_nodes = nullptr;
    return free_nodes;
  }
  static Node* NewNode(T* item) {
    Node*& pool = FreeNodes();
    Node* node = pool;
    if (node) {
      pool = node->next;
    } else {
      node = new Node;
    }
    node->item = item;
    node->next = nullptr;
    return node;
  }
  static void FreeNode(Node* node) {
    Node*& pool = FreeNodes();
    node->item = nullptr;
    node->next = pool;
    pool = node;
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
};

template <class T>
void ListAppend(ItemList<T>& list, T* item) {
  list.Append(item);
}
template <class T>
void ListPushFront(ItemList<T>& list, T* item) {
  list.PushFront(item);
}
template <class T>
int ListRemove(ItemList<T>& list, const T* item) {
  return list.Remove(item);
}
template <class T>
int ListCount(const ItemList<T>& list) {
  return list.Count();
}
template <class T>
T* ListItemAt(const ItemList<T>& list, int index) {
  return list.At(index);
}
// With n = the count taken once, k times: take the item at a uniformly random position in
// 0..n-1, remove it and append it at the tail.
template <class T>
void ListShuffle(ItemList<T>& list, int k) {
  const int n = list.Count();
  if (n <= 0) return;
  for (int i = 0; i < k; ++i) {
    T* item = list.At(Random(n));
    list.Remove(item);
    list.Append(item);
  }
}
