#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "physics/BulletMath.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/RaycastChassis.h"
#include "vehicle/VehicleWheel.h"

namespace vehicle {
namespace {
constexpr float kMsToKmh = 3.6f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * std::numbers::pi_v<float>);
constexpr float kAirDensity = 1.2f;  // kg/m³
// Pedal positions below these count as released.
constexpr float kPedalDeadZone = 0.05f;
// Below this speed (m/s) rolling resistance fades out, so it never pushes a vehicle at rest.
constexpr float kRollingFadeSpeed = 0.3f;
// Below this speed along the road (m/s) held brakes stop the vehicle dead and keep it there.
constexpr float kHoldSpeed = 0.5f;

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float ClampSigned(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
}  // namespace

CarController::CarController(CarControllerInfo tuning) : tuning_(std::move(tuning)), fuel_(tuning_.fuelTankCapacity) {}

CarController::~CarController() = default;

void CarController::Awake() { rb_ = GetComponent<physics::Rigidbody>(); }

void CarController::OnDisable() {
  // Routines stop with the object; a shift in progress must not be left half done.
  if (changing_) FinishShift();
  DropChassis();
}

void CarController::OnDestroy() { DropChassis(); }

physics::Rigidbody* CarController::rigidbody() const {
  if (rb_) return rb_.get();
  return GetComponent<physics::Rigidbody>();
}

float CarController::speed() const {
  if (chassis_) return std::abs(speedMs_) * kMsToKmh;
  physics::Rigidbody* rb = rigidbody();
  return rb ? glm::length(rb->velocity()) * kMsToKmh : 0.0f;
}

float CarController::forwardSpeed() const {
  if (chassis_) return forwardMs_ * kMsToKmh;
  physics::Rigidbody* rb = rigidbody();
  return rb ? glm::dot(rb->velocity(), transform().forward()) * kMsToKmh : 0.0f;
}

int CarController::forwardGearCount() const { return Drivetrain::ForwardGears(tuning_); }

int CarController::groundedWheelCount() const {
  int n = 0;
  for (const auto& w : wheels_)
    if (w && w->isGrounded()) ++n;
  return n;
}

std::vector<VehicleWheel*> CarController::wheels() const {
  std::vector<VehicleWheel*> out;
  for (const auto& w : wheels_)
    if (w) out.push_back(w.get());
  return out;
}

// ---------------------------------------------------------------------------------------------
// Engine, fuel, gearbox

bool CarController::StartEngine() {
  if (fuel_ <= 0.0f) return false;
  engineRunning_ = true;
  return true;
}

void CarController::KillEngine() { engineRunning_ = false; }

void CarController::SetFuelTank(float amount) {
  if (!std::isfinite(amount)) {
    engine::Log::Warning("CarController: fuel amount is not a number; tank left as it was");
    return;
  }
  fuel_ = std::clamp(amount, 0.0f, std::max(0.0f, tuning_.fuelTankCapacity));
}

void CarController::UpdateFuel(float throttle, float dt) {
  if (!engineRunning_) return;
  float share = tuning_.idleFuelShare + (1.0f - tuning_.idleFuelShare) * throttle;
  fuel_ -= std::max(0.0f, tuning_.fuelConsumption) * share * dt;
  if (fuel_ <= 0.0f) {
    fuel_ = 0.0f;
    KillEngine();
  }
}

void CarController::ChangeGear(int gear) {
  if (gear < Drivetrain::kReverse || gear >= forwardGearCount()) {
    engine::Log::Warning("CarController: no gear " + std::to_string(gear) + " (this box has reverse and " +
                         std::to_string(forwardGearCount()) + " forward gears); gear unchanged");
    return;
  }
  if (changing_) {
    if (targetGear_ == gear) return;
    StopRoutine(shift_);
  } else if (gear == gear_) {
    return;
  }
  targetGear_ = gear;
  changing_ = true;
  if (tuning_.gearShiftTime <= 0.0f || !isActiveAndEnabled()) {
    FinishShift();
    return;
  }
  shift_ = StartRoutine(ShiftRoutine());
}

engine::Routine CarController::ShiftRoutine() {
  co_await engine::WaitForSeconds(tuning_.gearShiftTime);
  FinishShift();
}

void CarController::FinishShift() {
  gear_ = targetGear_;
  changing_ = false;
  shift_.reset();
}

void CarController::UpdateGearbox() {
  if (!semiAutomaticGear_ || changing_ || neutralGear_ || gear_ < 0 || !chassis_) return;
  int next =
      Drivetrain::AutomaticGear(tuning_, gear_, Drivetrain::RpmFromSpeed(tuning_, gear_, forwardMs_, wheelRadius_));
  if (next != gear_) ChangeGear(next);
}

void CarController::OverrideInputs(const CarInputs& in) {
  inputs_.steerInput = ClampSigned(in.steerInput);
  inputs_.throttleInput = Clamp01(in.throttleInput);
  inputs_.brakeInput = Clamp01(in.brakeInput);
  inputs_.handbrakeInput = Clamp01(in.handbrakeInput);
}

// ---------------------------------------------------------------------------------------------
// Physics

bool CarController::EnsureChassis() {
  if (!rb_) rb_ = GetComponent<physics::Rigidbody>();
  btRigidBody* body = rb_ && rb_->isActiveAndEnabled() ? physics::PhysicsWorld::Body(*rb_) : nullptr;
  if (!body || rb_->isKinematic()) {
    DropChassis();
    return false;
  }
  // A wheel destroyed since the build means the chassis no longer matches the model.
  if (chassis_ && chassis_->body() == body && std::all_of(wheels_.begin(), wheels_.end(), [](auto& w) { return bool(w); }))
    return true;
  DropChassis();
  BuildChassis(*rb_);
  return chassis_ != nullptr;
}

void CarController::BuildChassis(physics::Rigidbody& rb) {
  btRigidBody* body = physics::PhysicsWorld::Body(rb);
  std::vector<VehicleWheel*> found = GetComponentsInChildren<VehicleWheel>();
  if (!body) return;
  if (found.empty()) {
    if (!warnedNoWheels_)
      engine::Log::Warning("CarController: " + gameObject().path() + " has no VehicleWheel children; it will not drive");
    warnedNoWheels_ = true;
    return;
  }
  const glm::vec3 origin = transform().position();
  const glm::quat toBody = glm::inverse(transform().rotation());
  const int n = static_cast<int>(found.size());
  // Springs are mounted higher by their sag under the empty body's weight, so the wheels sit
  // where the model has them once the vehicle has settled.
  const float g = glm::length(physics::Physics::gravity());
  float sag = tuning_.suspensionStiffness > 0.0f ? g / (tuning_.suspensionStiffness * static_cast<float>(n)) : 0.0f;
  sag = std::min({sag, 0.8f * tuning_.suspensionTravel, tuning_.suspensionRestLength});

  chassis_ = std::make_unique<RaycastChassis>(rb, *body, wheelLayerMask_);
  wheels_.clear();
  float drivenRadius = 0.0f;
  int driven = 0;
  for (VehicleWheel* w : found) {
    if (!w->captured_) {
      glm::vec3 centre = w->transform().position();
      w->anchorInBody_ = toBody * (centre - origin);
      if (engine::GameObject* v = w->visual()) {
        w->visualOffset_ = toBody * (v->transform().position() - centre);
        w->visualRotation_ = toBody * v->transform().rotation();
      }
      w->captured_ = true;
    }
    glm::vec3 top = w->anchorInBody_ - rb.centerOfMass() + glm::vec3(0.0f, tuning_.suspensionRestLength - sag, 0.0f);
    chassis_->AddWheel(physics::ToBt(top), std::max(0.01f, w->radius()), w->steer(), tuning_);
    wheels_.emplace_back(w);
    if (w->drive()) {
      drivenRadius += w->radius();
      ++driven;
    }
  }
  wheelRadius_ = driven > 0 ? drivenRadius / static_cast<float>(driven) : found.front()->radius();
  if (driven == 0)
    engine::Log::Warning("CarController: " + gameObject().path() + " has no driven wheel; the engine moves nothing");
}

void CarController::DropChassis() {
  chassis_.reset();
  for (const auto& w : wheels_)
    if (w) w->grounded_ = false;
  wheels_.clear();
}

void CarController::Retune(CarControllerInfo tuning) {
  tuning_ = std::move(tuning);
  if (chassis_) chassis_->ApplyTuning(tuning_);
}

void CarController::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  if (!EnsureChassis() || dt <= 0.0f) return;

  CarInputs in = canControl_ ? inputs_ : CarInputs{0.0f, 0.0f, 1.0f, 0.0f};
  if (!engineRunning_) in.throttleInput = 0.0f;
  UpdateFuel(in.throttleInput, dt);
  if (!engineRunning_) in.throttleInput = 0.0f;  // the last drop just ran out

  // Read before this step's impulses: a collision handler after the step then sees the speed
  // the vehicle hit with, not what the crash left of it.
  const btTransform& pose = chassis_->body()->getWorldTransform();
  const btVector3 velocity = chassis_->body()->getLinearVelocity();
  speedMs_ = velocity.length();
  forwardMs_ = velocity.dot(pose.getBasis().getColumn(2));
  UpdateGearbox();
  UpdateWheels(in, forwardMs_, dt);
  chassis_->Step(dt);
  ApplyBodyForces(dt);
  HoldStill(in, dt);
}

void CarController::HoldStill(const CarInputs& in, float dt) {
  // Bullet's wheel brakes only cancel the motion a step already has, so gravity on a slope adds a
  // creep every step. Braked and nearly still, the tyres' grip takes the slope's pull and what
  // is left of the motion along the road, up to what the brakes and the grip can hold.
  const bool driving = engineRunning_ && !neutralGear_ && !changing_ && in.throttleInput > kPedalDeadZone &&
                       in.brakeInput <= kPedalDeadZone && in.handbrakeInput <= kPedalDeadZone;
  if (driving) return;
  btRigidBody& body = *chassis_->body();
  btVector3 normal(0, 0, 0);
  float brakeCapacity = 0.0f;
  int grounded = 0;
  for (int i = 0; i < chassis_->wheelCount(); ++i) {
    const btWheelInfo& wi = chassis_->vehicle().getWheelInfo(i);
    if (!wi.m_raycastInfo.m_isInContact) continue;
    ++grounded;
    normal += wi.m_raycastInfo.m_contactNormalWS;
    const VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    const float radius = std::max(0.01f, w->radius());
    float force = in.brakeInput * tuning_.brakeTorque / radius;
    if (w->handbrake()) force += in.handbrakeInput * tuning_.handbrakeTorque / radius;
    brakeCapacity += std::min(force, wi.m_wheelsSuspensionForce * wi.m_frictionSlip);
  }
  if (grounded == 0 || brakeCapacity <= 0.0f || normal.length2() < 1e-6f) return;
  normal.normalize();
  btVector3 v = body.getLinearVelocity();
  v -= normal * normal.dot(v);
  if (v.length() > kHoldSpeed) return;
  const btVector3 g = body.getGravity();
  const btVector3 pull = g - normal * normal.dot(g);
  btVector3 hold = -(pull + v / dt) * (1.0f / body.getInvMass());
  const float magnitude = hold.length();
  if (magnitude > brakeCapacity) hold *= brakeCapacity / magnitude;
  body.applyCentralForce(hold);
}

void CarController::UpdateWheels(const CarInputs& in, float forwardMs, float dt) {
  btRaycastVehicle& v = chassis_->vehicle();
  const float mass = rb_->mass();
  const float g = glm::length(physics::Physics::gravity());
  const int n = chassis_->wheelCount();
  const bool engaged = engineRunning_ && !neutralGear_ && !changing_;
  const float throttle = in.throttleInput;

  // Drive force, faded out towards the top speed of the direction the gear drives.
  float drive = 0.0f;
  if (engaged && throttle > 0.0f) {
    drive = Drivetrain::WheelForce(tuning_, gear_, throttle, forwardMs, wheelRadius_);
    float along = (gear_ < 0 ? -forwardMs : forwardMs) * kMsToKmh;
    float limit = gear_ < 0 ? tuning_.reverseTopSpeed : tuning_.topSpeed;
    if (along > 0.0f) drive *= Drivetrain::LimiterFactor(along, limit, tuning_.speedLimiterBand);
    if (gear_ < 0) drive = -drive;
  }
  int drivenCount = 0;
  for (const auto& w : wheels_)
    if (w->drive()) ++drivenCount;

  // Steering: narrower with speed, and the wheels turn at a finite rate.
  float speedShare = std::clamp(std::abs(forwardMs * kMsToKmh) / std::max(1.0f, tuning_.topSpeed), 0.0f, 1.0f);
  float maxAngle = tuning_.maxSteerAngle * (1.0f + (tuning_.highSpeedSteerFactor - 1.0f) * speedShare);
  float target = in.steerInput * maxAngle;
  float step = tuning_.steerSpeed * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -step, step);

  const float rolling = tuning_.rollingResistance * mass * g / static_cast<float>(std::max(1, n)) *
                        std::min(1.0f, std::abs(forwardMs) / kRollingFadeSpeed);
  const bool braking = in.brakeInput > kPedalDeadZone;
  const bool handbraking = in.handbrakeInput > kPedalDeadZone;
  for (int i = 0; i < n; ++i) {
    VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    const float radius = std::max(0.01f, w->radius());
    float brakeForce = in.brakeInput * tuning_.brakeTorque / radius;
    if (w->handbrake()) brakeForce += in.handbrakeInput * tuning_.handbrakeTorque / radius;
    float engineForce = 0.0f;
    if (w->drive() && drivenCount > 0) {
      // Bullet ignores a wheel's brake while it has drive force, so a held brake wins.
      bool held = braking || (w->handbrake() && handbraking);
      if (!held) engineForce = drive / static_cast<float>(drivenCount);
      if (engaged && throttle <= kPedalDeadZone && std::abs(forwardMs) > 0.5f)
        brakeForce += tuning_.engineBrakeTorque / radius;
    }
    if (engineForce != 0.0f) {
      // Rolling resistance eats into the drive force (Bullet would ignore it as a brake here).
      float resist = forwardMs > 0.0f ? rolling : -rolling;
      engineForce = engineForce > 0.0f ? std::max(0.0f, engineForce - resist) : std::min(0.0f, engineForce - resist);
    }
    if (engineForce == 0.0f) brakeForce += rolling;
    v.applyEngineForce(engineForce, i);
    // Bullet's brake is the largest impulse the wheel may take in one step.
    v.setBrake(brakeForce * dt, i);
    float angle = w->steer() ? steerAngle_ : 0.0f;
    v.setSteeringValue(angle * kDegToRad, i);
    w->steerAngle_ = angle;
  }

  // Revs for the gauges and the sound: from the road speed in gear (the clutch slips when moving
  // off), free revving in neutral.
  float targetRpm = 0.0f;
  if (engineRunning_) {
    float band = tuning_.maxRpm - tuning_.idleRpm;
    if (engaged) {
      float fromRoad = Drivetrain::RpmFromSpeed(tuning_, gear_, forwardMs, wheelRadius_);
      targetRpm = std::max(fromRoad, tuning_.idleRpm + throttle * 0.25f * band);
    } else {
      targetRpm = tuning_.idleRpm + throttle * 0.75f * band;
    }
    targetRpm = std::min(targetRpm, tuning_.maxRpm);
  }
  rpm_ += (targetRpm - rpm_) * (1.0f - std::exp(-12.0f * dt));
  load_ = engineRunning_ ? throttle * (engaged ? 1.0f : 0.3f) : 0.0f;
}

void CarController::ApplyBodyForces(float) {
  btRigidBody& body = *chassis_->body();
  const btVector3 v = body.getLinearVelocity();
  const float speedMs = v.length();
  if (speedMs < 1e-4f) return;
  btVector3 force = -v * (0.5f * kAirDensity * tuning_.dragArea * speedMs);
  const btVector3 up = body.getWorldTransform().getBasis().getColumn(1);
  force -= up * (tuning_.downForce * speedMs);
  body.applyCentralForce(force);
}

void CarController::LateUpdate() {
  if (!chassis_) return;
  for (const auto& w : wheels_)
    if (!w) return;  // rebuilt in the next fixed step
  ReadWheels();
}

void CarController::ReadWheels() {
  btRaycastVehicle& v = chassis_->vehicle();
  const float dt = engine::Time::fixedDeltaTime();
  for (int i = 0; i < chassis_->wheelCount(); ++i) {
    VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    const btWheelInfo& info = v.getWheelInfo(i);
    // Read before updateWheelTransform, which clears the contact flag until the next ray cast.
    w->grounded_ = info.m_raycastInfo.m_isInContact;
    v.updateWheelTransform(i, false);
    const btTransform& t = info.m_worldTransform;
    w->position_ = physics::ToGlm(t.getOrigin());
    w->rotation_ = physics::ToGlm(t.getRotation());
    w->rpm_ = dt > 0.0f ? info.m_deltaRotation / dt * kRadPerSecToRpm : 0.0f;
    w->simulated_ = true;
    if (engine::GameObject* visual = w->visual())
      visual->transform().SetPositionAndRotation(w->position_ + w->rotation_ * w->visualOffset_,
                                                 w->rotation_ * w->visualRotation_);
  }
}

}  // namespace vehicle
