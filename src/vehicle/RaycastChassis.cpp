/*
 * Wraps a Bullet raycast vehicle around an existing rigid body. The constructor joins body, ray
 * caster and vehicle, wheels are added afterwards, and each Step runs Bullet's vehicle update.
 * Settings are written straight into Bullet's wheel records, so they can change once the wheels
 * exist.
 */
#include "vehicle/RaycastChassis.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "physics/Rigidbody.h"
#include "physics/WheelRaycaster.h"

namespace vehicle {
namespace {
// Bullet caps each spring at 6 kN unless told otherwise, which a loaded bus exceeds at rest.
constexpr btScalar kMaxSuspensionForce = 1e7f;
}  // namespace

RaycastChassis::RaycastChassis(physics::Rigidbody& rb, btRigidBody& body, int wheelLayerMask) : rb_(rb), body_(&body) {
  raycaster_ = std::make_unique<physics::WheelRaycaster>(rb, wheelLayerMask);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, body_, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  // A vehicle that falls asleep would ignore the throttle.
  body_->setActivationState(DISABLE_DEACTIVATION);
}

// Defined here because the header only forward-declares WheelRaycaster, and unique_ptr needs the
// complete type to delete it.
RaycastChassis::~RaycastChassis() = default;

void RaycastChassis::Step(float dt) {
  if (rb_ && rb_->isActiveAndEnabled()) vehicle_->updateVehicle(dt);
}

void RaycastChassis::AddWheel(const btVector3& connection, float radius, bool front, const CarControllerInfo& info) {
  const btVector3 down(0, -1, 0);
  const btVector3 axle(-1, 0, 0);
  vehicle_->addWheel(connection, down, axle, info.suspensionRestLength, radius, tuning_, front);
  // addWheel took the remaining settings from tuning_, which holds Bullet's defaults, so they are
  // overwritten at once.
  ApplyTuning(info);
}

void RaycastChassis::ApplyTuning(const CarControllerInfo& info) {
  const float grip = std::max(0.0f, info.tyreFriction * info.gripMultiplier);
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    btWheelInfo& w = vehicle_->getWheelInfo(i);
    w.m_suspensionRestLength1 = info.suspensionRestLength;
    // Bullet wants centimetres here: a travel of 0.22 m becomes 22.
    w.m_maxSuspensionTravelCm = info.suspensionTravel * 100.0f;
    w.m_suspensionStiffness = info.suspensionStiffness;
    w.m_wheelsDampingCompression = info.dampingCompression;
    w.m_wheelsDampingRelaxation = info.dampingRelaxation;
    w.m_frictionSlip = grip;
    w.m_rollInfluence = info.rollInfluence;
    w.m_maxSuspensionForce = kMaxSuspensionForce;
  }
}

}  // namespace vehicle
