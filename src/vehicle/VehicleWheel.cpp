/*
 * Chooses between two pose sources: the stored simulated pose once its flag is set, otherwise the
 * live transform.
 */
#include "vehicle/VehicleWheel.h"

#include "engine/Transform.h"

namespace vehicle {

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
