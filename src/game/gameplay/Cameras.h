#pragma once
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// The showroom's viewpoints: the camera glides to the chosen tripod and keeps looking at the
// chosen target, so the garage can show the front, the side or the wheels of the vehicle.
class Cameras : public engine::Component {
 public:
  // The showroom's objects, made by the lobby's builder; view i goes to tripods[i] and looks at
  // targets[i].
  struct Parts {
    engine::Ref<engine::GameObject> camera;  // the object carrying the showroom camera
    std::vector<engine::Ref<engine::GameObject>> tripods;
    std::vector<engine::Ref<engine::GameObject>> targets;
  };
  struct Def {
    // How quickly the camera closes on its tripod, per second.
    float damping = 4.0f;
  };

  explicit Cameras(Parts parts) : Cameras(std::move(parts), Def{}) {}
  Cameras(Parts parts, Def def) : parts_(std::move(parts)), def_(def) {}
  const Parts& parts() const { return parts_; }

  // False (and the view stays) when `index` is outside either list.
  bool SwitchCam(int index);
  int current() const { return index_; }

 protected:
  void LateUpdate() override;

 private:
  Parts parts_;
  Def def_;
  int index_ = -1;
};

}  // namespace game
