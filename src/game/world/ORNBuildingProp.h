#pragma once
#include "game/world/NightGlow.h"

namespace game {

// Street furniture and small props that glow at night. Unlike buildings they keep their authored
// look when they appear unless marked nightable; the weather controller switches them anyway.
class ORNBuildingProp : public NightGlow {
 public:
  ORNBuildingProp() : NightGlow(Def{.isNightable = false, .timeToCheck = 2.0f}) {}
  // Kept for the map files; nothing reads it.
  static constexpr float kDistance = 130;
};

}  // namespace game
