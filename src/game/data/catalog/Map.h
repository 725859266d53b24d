#pragma once
#include <string>

namespace game {

// One city map: the scene added to the gameplay scene for every route driven on it.
struct Map {
  int ID = 0;
  std::string Name;
  std::string SceneName;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("ID", s.ID);
    v("Name", s.Name);
    v("SceneName", s.SceneName);
  }
};

}  // namespace game
