#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"

namespace game {

// The minimap camera: looks straight down from its own height and pitch, keeps above the player's
// vehicle and turns with it, so the map always points the way the minibus goes.
class MiniMap : public engine::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  // The authored pitch, kept apart: read back from a top-down rotation it would be ambiguous.
  float pitch_ = 90;
  glm::quat tilt_{1.0f, 0.0f, 0.0f, 0.0f};
  // The vehicle's pose followed last, and this camera's transform as then set: while the minibus
  // stands still nothing needs setting again.
  bool placed_ = false;
  glm::vec3 followedAt_{0.0f};
  glm::quat followedTurn_{1.0f, 0.0f, 0.0f, 0.0f};
  unsigned placedVersion_ = 0;
};

}  // namespace game
