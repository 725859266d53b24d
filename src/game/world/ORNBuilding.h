#pragma once
#include "game/world/NightGlow.h"

namespace game {

// A building whose windows glow at night; it follows the night flag by itself when it appears.
class ORNBuilding : public NightGlow {
 public:
  ORNBuilding() : NightGlow(Def{.isNightable = true, .timeToCheck = 1.0f}) {}
};

}  // namespace game
