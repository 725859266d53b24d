#pragma once
#include <algorithm>
#include <vector>

#include "engine/World.h"

namespace engine {

// The list of live, enabled components of one kind that the renderer walks each frame, kept by
// the components themselves on enable and disable (cheaper than searching every object). The
// list belongs to the world, in its context, so a reset world starts with none.
template <class T>
class Registry {
 public:
  static std::vector<T*>& items() { return World::Get().context().template Get<List>().items; }
  static void Add(T* item) {
    auto& l = items();
    if (std::find(l.begin(), l.end(), item) == l.end()) l.push_back(item);
  }
  static void Remove(T* item) {
    auto& l = items();
    l.erase(std::remove(l.begin(), l.end(), item), l.end());
  }

 private:
  struct List {
    std::vector<T*> items;
  };
};

}  // namespace engine
