#pragma once
#include "game/data/save/CustomDataList.h"
#include "game/data/save/UserV5.h"

namespace game {

// The whole saved progress: the save file and the gameData member of server bodies.
struct GameData {
  UserV5 user;
  CustomDataList customDataList;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("user", s.user);
    v("customDataList", s.customDataList);
  }

  bool operator==(const GameData&) const = default;
};

}  // namespace game
