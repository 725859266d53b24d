#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "physics/LayerMask.h"
#include "vehicle/CarControllerInfo.h"
#include "vehicle/CarInputs.h"

namespace physics {
class Rigidbody;
}  // namespace physics

namespace vehicle {

class RaycastChassis;
class VehicleWheel;

// Drives a vehicle: a Bullet raycast vehicle on the Rigidbody of its object, with the wheels
// marked by VehicleWheel children, an engine that starts and stops and burns fuel, a gearbox
// (manual, or automatic over the forward gears when semi-automatic), brakes, handbrake and
// speed-sensitive steering. Whoever drives writes a CarInputs record each frame through
// OverrideInputs. Readouts (speed, revs, lamps, wheel poses) are for the HUD, sound and models.
class CarController : public engine::Component {
 public:
  explicit CarController(CarControllerInfo tuning = {});
  ~CarController() override;

  // Tuning; the game scales it by upgrades before the first drive step. A new tuning takes effect
  // in the next fixed step.
  const CarControllerInfo& tuning() const { return tuning_; }
  // Takes effect from the next step (the chassis is given the new tuning at once).
  void Retune(CarControllerInfo tuning);

  // The controller takes no input while false: no throttle or steering, and the brakes hold it.
  bool canControl() const { return canControl_; }
  void SetCanControl(bool canControl) { canControl_ = canControl; }
  // The gearbox picks the forward gear by itself (gear 0 upwards); ChangeGear still selects
  // reverse or the forward range.
  bool semiAutomaticGear() const { return semiAutomaticGear_; }
  void SetSemiAutomaticGear(bool on) { semiAutomaticGear_ = on; }
  // Neutral: the engine turns but does not drive the wheels.
  bool neutralGear() const { return neutralGear_; }
  void SetNeutralGear(bool on) { neutralGear_ = on; }

  // Engine.
  bool engineRunning() const { return engineRunning_; }
  // False (and the engine stays off) when the tank is empty.
  bool StartEngine();
  void KillEngine();
  float engineRpm() const { return rpm_; }
  // 0…1: how hard the engine works (throttle while it drives the wheels), for the engine sound.
  float engineLoad() const { return load_; }

  // Gearbox. −1 is reverse, 0 the first forward gear. The change takes gearShiftTime, during
  // which nothing drives the wheels; a gear outside the box is refused with a log line.
  void ChangeGear(int gear);
  int currentGear() const { return gear_; }
  bool changingGear() const { return changing_; }
  int forwardGearCount() const;
  // −1 while reverse is engaged (the reversing lamp), +1 otherwise.
  int direction() const { return !neutralGear_ && gear_ < 0 ? -1 : 1; }

  // Fuel, in tanks (capacity tuning().fuelTankCapacity, normally 1).
  float fuelTank() const { return fuel_; }
  float fuelTankCapacity() const { return tuning_.fuelTankCapacity; }
  // Clamped to 0…capacity.
  void SetFuelTank(float amount);

  // Input.
  void OverrideInputs(const CarInputs& inputs);
  const CarInputs& inputs() const { return inputs_; }
  bool brakeLampOn() const { return inputs_.brakeInput > 0.1f; }
  bool reverseLampOn() const { return direction() < 0; }

  // Motion.
  physics::Rigidbody* rigidbody() const;
  // km/h, never negative. Taken at the start of each fixed step, so in a collision handler it is
  // the speed of the impact.
  float speed() const;
  // km/h along the vehicle's nose: negative while rolling backwards.
  float forwardSpeed() const;
  // Degrees of the steered wheels now, positive to the right.
  float steerAngle() const { return steerAngle_; }
  // The wheels the physics was built with, in child order.
  std::vector<VehicleWheel*> wheels() const;
  int groundedWheelCount() const;
  // The physics is built (an enabled Rigidbody and at least one wheel).
  bool simulated() const { return chassis_ != nullptr; }
  // The Bullet vehicle behind it (null until simulated), for tools that step the physics bare.
  RaycastChassis* chassis() const { return chassis_.get(); }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  bool EnsureChassis();
  void BuildChassis(physics::Rigidbody& rb);
  void DropChassis();
  engine::Routine ShiftRoutine();
  void FinishShift();
  void UpdateFuel(float throttle, float dt);
  void UpdateGearbox();
  void UpdateWheels(const CarInputs& in, float forwardMs, float dt);
  void ApplyBodyForces(float dt);
  void HoldStill(const CarInputs& in, float dt);
  void ReadWheels();

  CarControllerInfo tuning_;
  bool canControl_ = true;
  bool semiAutomaticGear_ = false;
  bool neutralGear_ = false;
  // Layers the wheels stand on: everything but "Ignore Raycast" and the passengers' figures.
  int wheelLayerMask_ = ~((1 << physics::LayerMask::IgnoreRaycast) | (1 << physics::LayerMask::Passenger));
  engine::Ref<physics::Rigidbody> rb_;
  std::unique_ptr<RaycastChassis> chassis_;
  std::vector<engine::Ref<VehicleWheel>> wheels_;  // one per wheel of the chassis, in its order
  CarInputs inputs_;
  bool engineRunning_ = false;
  float fuel_ = 0.0f;
  int gear_ = 0;
  int targetGear_ = 0;
  bool changing_ = false;
  engine::RoutineHandle shift_;
  float rpm_ = 0.0f;
  float load_ = 0.0f;
  float steerAngle_ = 0.0f;
  float speedMs_ = 0.0f;
  float forwardMs_ = 0.0f;
  float wheelRadius_ = 0.36f;  // of the driven wheels, for the revs
  bool warnedNoWheels_ = false;
};

}  // namespace vehicle
