#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// The root of a route's level: where the minibus starts and the drive's money rules. The
// gameplay controller places the level and reads these at the start of a drive.
class Level : public engine::Component {
 public:
  engine::Ref<engine::GameObject> spawnPoint;
  float initialMoney = 0;
  float incomeTarget = 0;
  // x the smallest, y the largest fare, in hundreds.
  glm::vec2 feeRange{0.0f, 0.0f};
};

}  // namespace game
