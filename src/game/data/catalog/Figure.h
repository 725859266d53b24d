#pragma once
#include <string>

namespace game {

// One passenger figure: the look the figure prefab factory builds a person from.
struct Figure {
  std::string name;
  float height = 1.7f;
  std::string skin;
  std::string shirt;
  std::string trousers;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("name", s.name);
    v("height", s.height);
    v("skin", s.skin);
    v("shirt", s.shirt);
    v("trousers", s.trousers);
  }
};

}  // namespace game
