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
  // The money rules, from the level file.
  struct Def {
    float initialMoney = 0;
    float incomeTarget = 0;
    // x the smallest, y the largest fare, in hundreds.
    glm::vec2 feeRange{0.0f, 0.0f};
  };

  Level() = default;
  Level(Def def, engine::GameObject* spawnPoint) : def_(def), spawnPoint_(spawnPoint) {}

  engine::GameObject* spawnPoint() const { return spawnPoint_.get(); }
  float initialMoney() const { return def_.initialMoney; }
  float incomeTarget() const { return def_.incomeTarget; }
  glm::vec2 feeRange() const { return def_.feeRange; }

 private:
  Def def_;
  engine::Ref<engine::GameObject> spawnPoint_;
};

}  // namespace game
