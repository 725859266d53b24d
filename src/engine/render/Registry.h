#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The list of live, enabled components of one kind that the renderer walks each frame, kept by
// the components themselves on enable and disable (cheaper than searching every object).
template <class T>
class Registry {
 public:
  static std::vector<T*>& items() {
    static std::vector<T*> list;
    return list;
  }
  static void Add(T* item) {
    auto& l = items();
    if (std::find(l.begin(), l.end(), item) == l.end()) l.push_back(item);
  }
  static void Remove(T* item) {
    auto& l = items();
    l.erase(std::remove(l.begin(), l.end(), item), l.end());
  }
};

}  // namespace engine
