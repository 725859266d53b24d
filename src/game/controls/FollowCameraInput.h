#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace game {

// The player's hands on the follow camera: the mouse's right button dragged over the city (not
// over a control, where it holds a pedal) turns the view round the minibus, the wheel zooms it,
// and a controller's right stick does both (sideways turns, up and down zooms). Let go, the view
// swings back behind the bus by itself. Nothing moves while the game clock stands (paused).
class FollowCameraInput : public engine::Component {
 public:
  struct Def {
    float degreesPerPixel = 0.3f;  // of mouse travel, at the reference height of 720 pixels
    float wheelZoom = 0.88f;       // distance factor per wheel notch away from the player
    float stickTurnRate = 130.0f;  // degrees per second at full sideways stick
    float stickZoomRate = 1.2f;    // e-folds of distance per second at full stick
  };

  FollowCameraInput() = default;
  explicit FollowCameraInput(Def def) : def_(def) {}

 protected:
  void Update() override;

 private:
  Def def_;
  bool dragging_ = false;
  glm::vec2 last_{0.0f};
};

}  // namespace game
