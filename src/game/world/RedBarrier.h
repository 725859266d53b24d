#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace game {

// Marks a barrier of the map by number; the level logic that uses it finds it by this component.
class RedBarrier : public engine::Component {
 public:
  struct Def {
    std::int32_t id = 0;
  };

  RedBarrier() = default;
  explicit RedBarrier(Def def) : def_(def) {}
  std::int32_t id() const { return def_.id; }

 private:
  Def def_;
};

// Marks the exit side of a barrier.
class RedBarrierExit : public RedBarrier {};

}  // namespace game
