#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// One of the frame's handler lists (FixedUpdate, Update, LateUpdate). Each entry carries a copy of
// its component's "active and enabled" flag, so the frame loop walks a contiguous array and only
// touches a component it is about to call. Removal leaves a hole that Compact closes at the end of
// the frame; components remember their index so every change is O(1).
class HandlerList {
 public:
  struct Entry {
    Component* component;
    bool runnable;
  };

  explicit HandlerList(int kind) : kind_(kind) {}
  void Add(Component& c, bool runnable);
  void Remove(Component& c);
  void SetRunnable(Component& c, bool runnable);
  void Compact();
  void Clear();
  size_t size() const { return entries_.size(); }
  Entry& operator[](size_t i) { return entries_[i]; }

 private:
  int kind_;
  bool holes_ = false;
  std::vector<Entry> entries_;
};

}  // namespace engine
