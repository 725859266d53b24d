#pragma once
#include <cstddef>
#include <typeindex>
#include <unordered_set>
#include <vector>

namespace engine {

class Component;

// One of the frame's handler lists (FixedUpdate, Update, LateUpdate). Each entry carries a copy of
// its component's "active and enabled" flag, so the frame loop walks a contiguous array and only
// touches a component it is about to call. Removal leaves a hole that Compact closes at the end of
// the frame; components remember their index so every change is O(1).
//
// A component whose class does not handle the list's message drops off at its first call. The
// list remembers that class, so later components of it never join, and ones already listed that
// were never called (they went inactive right after Start) leave at the next Compact instead of
// being stepped over every frame.
class HandlerList {
 public:
  struct Entry {
    Component* component;
    bool runnable;
  };

  explicit HandlerList(int kind) : kind_(kind) {}
  void Add(Component& c, bool runnable);
  void Remove(Component& c);
  // `c` reached the base handler: neither it nor any other object of its class handles this list.
  void Drop(Component& c);
  void SetRunnable(Component& c, bool runnable);
  void Compact();
  void Clear();
  size_t size() const { return entries_.size(); }
  Entry& operator[](size_t i) { return entries_[i]; }

 private:
  int kind_;
  bool holes_ = false;
  bool learned_ = false;  // a class was added to unhandled_ since the last Compact
  std::vector<Entry> entries_;
  std::unordered_set<std::type_index> unhandled_;
};

}  // namespace engine
