#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "vehicle/VehicleWheel.h"

namespace game {

// A model part that rides with a wheel (a mudguard, a hub cap) without spinning with it.
class WheelDummy : public engine::Component {
 public:
  // `col` is the wheel it rides with.
  explicit WheelDummy(vehicle::VehicleWheel* col = nullptr) : col(col) {}
  vehicle::VehicleWheel* wheel() const { return col.get(); }

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<vehicle::VehicleWheel> col;
  glm::vec3 pos{0.0f};
  glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
