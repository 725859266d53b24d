#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// The showroom's viewpoints: the camera glides to the chosen tripod and keeps looking at the
// chosen target, so the garage can show the front, the side or the wheels of the vehicle.
class Cameras : public engine::Component {
 public:
  // The object carrying the showroom camera.
  engine::Ref<engine::GameObject> cam;
  std::vector<engine::Ref<engine::GameObject>> tripods;
  std::vector<engine::Ref<engine::GameObject>> targets;
  // How quickly the camera closes on its tripod, per second.
  float damping = 4.0f;

  // False (and the view stays) when `index` is outside either list.
  bool SwitchCam(int index);
  int current() const { return index_; }

 protected:
  void LateUpdate() override;

 private:
  int index_ = -1;
};

}  // namespace game
