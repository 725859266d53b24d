#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace game {

// Marks a barrier of the map by number; the level logic that uses it finds it by this component.
class RedBarrier : public engine::Component {
 public:
  std::int32_t ID = 0;
};

// Marks the exit side of a barrier.
class RedBarrierExit : public RedBarrier {};

}  // namespace game
