#pragma once
#include <vector>

namespace vehicle {

// The tuning of one drivable vehicle, in physical units. A vehicle template sets it once; the game
// scales engineTorque, brakeTorque, topSpeed, maxSteerAngle and fuelConsumption by the upgrade
// parts the player owns before the first drive step. The defaults are a light minibus of about
// 1,600 kg on its base parts (see the vehicle tests for what they give on a flat road).
struct CarControllerInfo {
  // Engine.
  float engineTorque = 110.0f;  // N·m, peak torque at the crankshaft at full throttle
  float idleRpm = 800.0f;       // 1/min
  float maxRpm = 4500.0f;       // 1/min, rev limiter
  // Gearbox and final drive. Forward gears are gear 0, 1, ...; reverse is gear −1.
  std::vector<float> gearRatios{3.5f, 2.1f, 1.4f, 1.0f};
  float reverseRatio = 3.3f;
  float finalDriveRatio = 4.3f;
  float drivetrainEfficiency = 0.85f;  // share of engine torque that reaches the wheels
  float shiftUpRpm = 3600.0f;          // automatic gearbox: next gear above this
  float shiftDownRpm = 1500.0f;        // automatic gearbox: previous gear below this
  float gearShiftTime = 0.35f;         // s without drive while a gear change runs

  // Speed limits.
  float topSpeed = 85.0f;         // km/h, drive force fades to nothing here
  float reverseTopSpeed = 15.0f;  // km/h
  float speedLimiterBand = 4.0f;  // km/h below a limit over which the drive force fades out

  // Brakes.
  float brakeTorque = 760.0f;       // N·m per wheel at full pedal
  float handbrakeTorque = 2600.0f;  // N·m per handbrake wheel at full lever
  float engineBrakeTorque = 60.0f;  // N·m per driven wheel when rolling in gear off the throttle

  // Steering.
  float maxSteerAngle = 34.0f;          // degrees of the steered wheels at a standstill
  float highSpeedSteerFactor = 0.35f;   // share of maxSteerAngle left at topSpeed
  float steerSpeed = 160.0f;            // degrees per second the wheels turn towards the input

  // Fuel. The tank is measured in tanks: capacity 1 means "a full tank".
  float fuelTankCapacity = 1.0f;
  float fuelConsumption = 0.0016f;  // tanks per second at full throttle
  float idleFuelShare = 0.15f;      // share of fuelConsumption burnt at idle

  // Road contact.
  float downForce = 20.0f;          // N per m/s of speed, pressing the body onto the road
  float tyreFriction = 1.3f;        // road grip of the tyres (side grip in g, roughly)
  float gripMultiplier = 1.0f;      // scales tyreFriction (tyre upgrades)
  float rollingResistance = 0.015f; // share of the weight that resists rolling
  float dragArea = 1.9f;            // m², drag coefficient × frontal area

  // Suspension, shared by every wheel.
  float suspensionRestLength = 0.30f;  // m, spring length without load
  float suspensionTravel = 0.22f;      // m, how far a spring may compress
  float suspensionStiffness = 32.0f;   // N/m per kg of body mass on each wheel
  float dampingCompression = 3.2f;     // 1/s per kg, while compressing
  float dampingRelaxation = 3.8f;      // 1/s per kg, while extending
  float rollInfluence = 0.08f;         // 0 keeps the body flat in turns, 1 lets it roll fully
};

}  // namespace vehicle
