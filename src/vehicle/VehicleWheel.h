#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace vehicle {

class CarController;

// Marks where one wheel of a vehicle sits. Put it on an empty child of the vehicle's object, at
// the centre of the wheel as modelled (the vehicle settles on its springs so that the wheel ends
// up there). The CarController on an ancestor finds every VehicleWheel when it builds its physics,
// turns the steered wheels, drives the driven ones and moves each `visual` with its wheel.
class VehicleWheel : public engine::Component {
 public:
  struct Def {
    float radius = 0.36f;    // m
    bool steer = false;      // turned by the steering input
    bool drive = false;      // driven by the engine
    bool handbrake = false;  // held by the handbrake
    // The model that spins, steers and rides the springs; its pose relative to the wheel at rest
    // is kept. May be unset (a wheel nobody sees).
    engine::GameObject* visual = nullptr;
  };

  VehicleWheel();
  explicit VehicleWheel(const Def& def);

  float radius() const { return radius_; }
  bool steer() const { return steer_; }
  bool drive() const { return drive_; }
  bool handbrake() const { return handbrake_; }
  engine::GameObject* visual() const { return visual_.get(); }

  // World pose of the wheel centre as the physics has it (spin and steering included); the
  // anchor's own pose until the vehicle has been simulated.
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
  bool isGrounded() const { return grounded_; }
  // Current steering angle of this wheel, degrees, positive to the right.
  float steerAngle() const { return steerAngle_; }
  // Revolutions per minute, positive when rolling forwards.
  float rpm() const { return rpm_; }

 private:
  friend class CarController;
  float radius_;
  bool steer_;
  bool drive_;
  bool handbrake_;
  engine::Ref<engine::GameObject> visual_;
  bool simulated_ = false;
  bool grounded_ = false;
  float steerAngle_ = 0.0f;
  float rpm_ = 0.0f;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // Captured when the vehicle first builds, so moving the visual never moves the wheel.
  bool captured_ = false;
  glm::vec3 anchorInBody_{0.0f};   // wheel centre in the vehicle object's rotated frame
  glm::vec3 visualOffset_{0.0f};   // visual position relative to the wheel centre, body frame
  glm::quat visualRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // visual rotation relative to the body
};

}  // namespace vehicle
