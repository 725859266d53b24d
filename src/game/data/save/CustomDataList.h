#pragma once
#include <vector>

#include "game/data/save/CustomDataV5.h"

namespace game {

// The liveries of all vehicles. The member name "cutomDatas" is what every stored file and the
// server use, misspelling included.
struct CustomDataList {
  std::vector<CustomDataV5> cutomDatas;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("cutomDatas", s.cutomDatas);
  }

  bool operator==(const CustomDataList&) const = default;
};

}  // namespace game
