/*
 * Copies a wheel's fixed settings from its Def and reports its world pose: the stored position_
 * and rotation_ once simulated_ is set, its own transform before that.
 */
#include "vehicle/VehicleWheel.h"

#include "engine/Transform.h"

namespace vehicle {

VehicleWheel::VehicleWheel() : VehicleWheel(Def{}) {}

VehicleWheel::VehicleWheel(const Def& def)
    : radius_(def.radius), steer_(def.steer), drive_(def.drive), handbrake_(def.handbrake), visual_(def.visual) {}

void VehicleWheel::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  if (simulated_) {
    position = position_;
    rotation = rotation_;
    return;
  }
  position = transform().position();
  rotation = transform().rotation();
}

}  // namespace vehicle
