#pragma once
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/Object.h"
#include "vehicle/CarControllerInfo.h"

namespace physics {
class Rigidbody;
class WheelRaycaster;
}  // namespace physics

namespace vehicle {

// The Bullet raycast vehicle behind one CarController, on the body of its Rigidbody. Internal to
// src/vehicle: it keeps Bullet out of the component's header. The engine's axes are used (+X
// right, +Y up, +Z forward).
//
// It is stepped by the controller's FixedUpdate, just before the world step, rather than as a
// world action after it: the springs' push then meets gravity within the same step, so a vehicle
// at rest reads zero velocity instead of the g·dt bounce an action leaves on it.
class RaycastChassis {
 public:
  RaycastChassis(physics::Rigidbody& rb, btRigidBody& body, int wheelLayerMask);
  ~RaycastChassis();
  RaycastChassis(const RaycastChassis&) = delete;
  RaycastChassis& operator=(const RaycastChassis&) = delete;

  // `connection`: top of the spring in the body's centre-of-mass frame.
  void AddWheel(const btVector3& connection, float radius, bool front, const CarControllerInfo& info);
  // Pushes the suspension and grip settings into every wheel (cheap; done each step so tuning
  // changed at run time takes effect).
  void ApplyTuning(const CarControllerInfo& info);
  // Casts the wheel rays and applies spring, drive, brake and tyre impulses for one step.
  void Step(float dt);

  btRaycastVehicle& vehicle() { return *vehicle_; }
  const btRaycastVehicle& vehicle() const { return *vehicle_; }
  btRigidBody* body() const { return body_; }
  int wheelCount() const { return vehicle_->getNumWheels(); }

 private:
  engine::Ref<physics::Rigidbody> rb_;
  btRigidBody* body_;
  std::unique_ptr<physics::WheelRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btRaycastVehicle::btVehicleTuning tuning_;
};

}  // namespace vehicle
