// Engine, fuel, gearbox, input, steering and wheel models of the CarController.
#include <gtest/gtest.h>

#include <cmath>

#include "DriveFixture.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/EngineSound.h"
#include "vehicle/CarEngineAudio.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/VehicleWheel.h"

using bustest::DriveFixture;
using vehicle::CarInputs;

namespace {

// Drives a bus along a straight road and checks how engine, fuel, gearbox, steering and wheels
// respond. The fixture starts with the bus at z = -90, settled for a second, with the engine off,
// so a test that wants motion calls StartEngine first. Drive writes the inputs before every frame
// it runs, so a pedal is held for the length of that call. Tuning is changed by copying it,
// editing the copy and handing it to Retune. The last test builds its own world and a cart without
// wheels instead of using the fixture.
class CarControllerTest : public DriveFixture {};

TEST_F(CarControllerTest, FuelBurnsOnlyWhileTheEngineRunsAndFasterWithThrottle) {
  vehicle::CarControllerInfo tuning = car->tuning();
  tuning.fuelConsumption = 0.01f;  // tanks per second, so the steps are easy to see
  car->Retune(tuning);
  const float full = car->fuelTank();
  EXPECT_FLOAT_EQ(full, car->fuelTankCapacity());

  Drive(Throttle(), 5.0f);  // engine off: the pedal does nothing
  EXPECT_FLOAT_EQ(car->fuelTank(), full);
  EXPECT_LT(car->speed(), 0.5f);

  ASSERT_TRUE(car->StartEngine());
  // Neutral holds for both measurements, so they differ by the pedal alone and the bus stays put.
  car->SetNeutralGear(true);
  Drive({}, 5.0f);
  const float idle = full - car->fuelTank();
  EXPECT_NEAR(idle, 0.01f * car->tuning().idleFuelShare * 5.0f, 1e-3f);

  const float before = car->fuelTank();
  Drive(Throttle(), 5.0f);
  const float burning = before - car->fuelTank();
  // Full throttle burns the whole rate, 0.01 × 5 s = 0.05 tanks, while idling burns idleFuelShare
  // of that. The tolerance of 0.001 leaves room for an extra frame in Drive, about 0.00017 tanks
  // at 1/60 s.
  EXPECT_NEAR(burning, 0.01f * 5.0f, 1e-3f);

  car->KillEngine();
  const float off = car->fuelTank();
  Drive(Throttle(), 3.0f);
  EXPECT_FLOAT_EQ(car->fuelTank(), off);
}

TEST_F(CarControllerTest, AnEmptyTankStopsTheEngineWhichWillNotStartUntilRefuelled) {
  // At 0.01 a second, 0.002 lasts about 0.2 s at full throttle, so the tank runs dry early in the
  // 3 s drive.
  car->SetFuelTank(0.002f);
  vehicle::CarControllerInfo tuning = car->tuning();
  tuning.fuelConsumption = 0.01f;
  car->Retune(tuning);
  ASSERT_TRUE(car->StartEngine());
  car->ChangeGear(0);
  Drive(Throttle(), 3.0f);
  EXPECT_FALSE(car->engineRunning());
  EXPECT_FLOAT_EQ(car->fuelTank(), 0.0f);
  EXPECT_FALSE(car->StartEngine());
  EXPECT_FALSE(car->engineRunning());
  // Rolls out without drive.
  Drive(Throttle(), 20.0f);
  EXPECT_LT(car->speed(), 1.0f);

  car->SetFuelTank(5.0f);  // more than fits
  EXPECT_FLOAT_EQ(car->fuelTank(), car->fuelTankCapacity());
  car->SetFuelTank(-1.0f);
  EXPECT_FLOAT_EQ(car->fuelTank(), 0.0f);
  car->SetFuelTank(0.5f);
  // Comparisons with NaN are false, so a plain clamp would let it through; the tank has to keep
  // its 0.5 instead.
  car->SetFuelTank(std::nanf(""));
  EXPECT_FLOAT_EQ(car->fuelTank(), 0.5f);
  EXPECT_TRUE(car->StartEngine());
}

TEST_F(CarControllerTest, ChangeGearTakesTheShiftTimeAndRefusesGearsOutsideTheBox) {
  ASSERT_TRUE(car->StartEngine());
  ASSERT_EQ(car->currentGear(), 0);
  car->ChangeGear(-1);
  EXPECT_TRUE(car->changingGear());
  EXPECT_EQ(car->currentGear(), 0);  // not yet
  EXPECT_EQ(car->direction(), 1);
  Drive({}, car->tuning().gearShiftTime * 0.5f);
  EXPECT_TRUE(car->changingGear());
  // With the half shift time already run this makes one and a half, enough for the shift to end
  // whatever gearShiftTime is.
  Drive({}, car->tuning().gearShiftTime);
  EXPECT_FALSE(car->changingGear());
  EXPECT_EQ(car->currentGear(), -1);
  EXPECT_EQ(car->direction(), -1);

  // A new choice during a shift replaces the old one.
  car->ChangeGear(2);
  car->ChangeGear(0);
  Drive({}, car->tuning().gearShiftTime + 0.1f);
  EXPECT_EQ(car->currentGear(), 0);

  // The checks made while the log is captured are EXPECTs, so a failing one still reaches the line
  // that switches capture off.
  engine::Log::SetCapture(true);
  engine::Log::ClearCapture();
  // Forward gears count from 0 and reverse is -1, so with four forward gears 4 and -2 are the
  // nearest numbers outside the box. A refusal leaves the gear alone and starts no shift.
  car->ChangeGear(car->forwardGearCount());
  car->ChangeGear(-2);
  EXPECT_FALSE(car->changingGear());
  EXPECT_EQ(car->currentGear(), 0);
  EXPECT_NE(engine::Log::Captured().find("no gear 4"), std::string::npos);
  EXPECT_NE(engine::Log::Captured().find("no gear -2"), std::string::npos);
  engine::Log::SetCapture(false);

  // Nothing drives the wheels while a shift runs.
  car->ChangeGear(1);
  // Stops at 0.8 of the shift time, so the shift is still running when the speed is read.
  Drive(Throttle(), car->tuning().gearShiftTime * 0.8f);
  EXPECT_LT(car->speed(), 0.5f);
}

TEST_F(CarControllerTest, WithoutTheAutomaticTheBoxStaysInItsGearUpToTheRevLimiter) {
  car->SetSemiAutomaticGear(false);
  ASSERT_TRUE(car->StartEngine());
  Drive(Throttle(), 20.0f);
  EXPECT_EQ(car->currentGear(), 0);
  // First gear runs out of revs well below the top speed.
  const float firstGearTop =
      car->tuning().maxRpm / vehicle::Drivetrain::RpmFromSpeed(car->tuning(), 0, 1.0f, 0.36f) * 3.6f;
  // RpmFromSpeed at 1 m/s gives the revs per m/s for a 0.36 m wheel. Dividing maxRpm by it gives
  // the speed at the limiter in m/s, and 3.6 turns that into km/h: 10 m/s would be 36 km/h.
  EXPECT_NEAR(car->speed(), firstGearTop, 3.0f);
  EXPECT_LT(car->speed(), 50.0f);
  EXPECT_GT(car->engineRpm(), car->tuning().maxRpm * 0.9f);
}

TEST_F(CarControllerTest, NeutralRevsTheEngineButDoesNotDrive) {
  ASSERT_TRUE(car->StartEngine());
  car->SetNeutralGear(true);
  Drive({}, 1.0f);
  const float idle = car->engineRpm();
  EXPECT_NEAR(idle, car->tuning().idleRpm, 50.0f);
  Drive(Throttle(), 3.0f);
  EXPECT_GT(car->engineRpm(), idle + 1000.0f);
  EXPECT_LT(car->speed(), 0.5f);
  EXPECT_GT(car->engineLoad(), 0.0f);
  // Revving freely counts as some load but less than half, even with the pedal down; the same
  // pedal in gear gives exactly 1 below.
  EXPECT_LT(car->engineLoad(), 0.5f);
  car->SetNeutralGear(false);
  Drive(Throttle(), 3.0f);
  EXPECT_GT(car->speed(), 10.0f);
  EXPECT_FLOAT_EQ(car->engineLoad(), 1.0f);
  car->KillEngine();
  Drive({}, 2.0f);
  EXPECT_LT(car->engineRpm(), 10.0f);
  EXPECT_FLOAT_EQ(car->engineLoad(), 0.0f);
}

TEST_F(CarControllerTest, TheEngineIsHeardOnlyWhileItRunsAndRevsUpWithSpeed) {
  car->gameObject().AddComponent<engine::AudioSource>().clip =
      engine::AudioClip::Create("hum", engine::AudioSynth::Tone(40.0f, 1.0f));
  car->gameObject().AddComponent<vehicle::CarEngineAudio>();
  // The test adds no EngineSound by hand: one has to be on the bus once CarEngineAudio is there.
  auto* sound = car->GetComponent<engine::EngineSound>();
  ASSERT_NE(sound, nullptr);
  Drive({}, 0.5f);
  EXPECT_FALSE(sound->source()->isPlaying());
  ASSERT_TRUE(car->StartEngine());
  Drive({}, 0.5f);
  EXPECT_TRUE(sound->source()->isPlaying());
  const float idle = sound->targetPitch();
  Drive(Throttle(), 3.0f);
  EXPECT_GT(sound->targetPitch(), idle);
  car->KillEngine();
  Drive({}, 0.5f);
  EXPECT_FALSE(sound->source()->isPlaying());
}

TEST_F(CarControllerTest, TakingControlAwayIgnoresThePedalsAndHoldsTheBus) {
  ASSERT_TRUE(car->StartEngine());
  Drive(Throttle(), 6.0f);
  ASSERT_GT(car->speed(), 20.0f);
  car->SetCanControl(false);
  // The throttle stays down, yet the bus has to brake from over 20 km/h to a stand.
  Drive(Throttle(), 8.0f);
  EXPECT_LT(car->speed(), 0.3f);
  glm::vec3 stopped = position();
  Drive(Throttle(1.0f, 1.0f), 3.0f);
  EXPECT_LT(glm::distance(stopped, position()), 0.05f);
  EXPECT_FLOAT_EQ(car->steerAngle(), 0.0f);
  // The controls' record is still what they wrote (the lamps follow the pedals, not the rule).
  EXPECT_FLOAT_EQ(car->inputs().throttleInput, 1.0f);
  car->SetCanControl(true);
  // The engine was not started again, so taking control away must leave it running.
  Drive(Throttle(), 3.0f);
  EXPECT_GT(car->speed(), 5.0f);
}

TEST_F(CarControllerTest, AnAppliedHandbrakeOrBrakeWinsOverTheThrottle) {
  ASSERT_TRUE(car->StartEngine());
  const glm::vec3 start = position();
  // The fields run steer, throttle, brake, handbrake: full throttle against the handbrake here,
  // against the foot brake next.
  Drive({0.0f, 1.0f, 0.0f, 1.0f}, 3.0f);
  EXPECT_LT(glm::distance(start, position()), 0.1f);
  Drive({0.0f, 1.0f, 1.0f, 0.0f}, 3.0f);
  EXPECT_LT(glm::distance(start, position()), 0.1f);
  Drive(Throttle(), 2.0f);  // released: off it goes
  EXPECT_GT(car->speed(), 5.0f);
}

TEST_F(CarControllerTest, InputsAreClampedToTheirRanges) {
  // Steering is limited to -1..1 and the pedals to 0..1, while NaN becomes 0. No frame runs in
  // this test, so the limits and the brake lamp have to apply as soon as the inputs are written.
  car->OverrideInputs({-3.0f, 2.0f, -1.0f, std::nanf("")});
  EXPECT_FLOAT_EQ(car->inputs().steerInput, -1.0f);
  EXPECT_FLOAT_EQ(car->inputs().throttleInput, 1.0f);
  EXPECT_FLOAT_EQ(car->inputs().brakeInput, 0.0f);
  EXPECT_FLOAT_EQ(car->inputs().handbrakeInput, 0.0f);
  // The brake lamp lights above a tenth of the pedal.
  car->OverrideInputs(Brake(0.1f));
  EXPECT_FALSE(car->brakeLampOn());
  car->OverrideInputs(Brake(0.11f));
  EXPECT_TRUE(car->brakeLampOn());
}

TEST_F(CarControllerTest, SteeringRightTurnsTowardsPlusXAndNarrowsWithSpeed) {
  ASSERT_TRUE(car->StartEngine());
  Drive(Throttle(0.6f), 4.0f);
  const float slowSpeed = car->speed();
  ASSERT_GT(slowSpeed, 10.0f);
  Drive(Throttle(0.3f, 1.0f), 0.5f);
  // Read after half a second of full lock, the same wait as for the angle at speed further down,
  // so the two can be compared.
  const float slowAngle = car->steerAngle();
  const glm::vec3 before = position();
  Drive(Throttle(0.3f, 1.0f), 1.5f);
  glm::vec3 heading = car->transform().forward();
  EXPECT_GT(heading.x, 0.2f) << "steer +1 turns right, towards +X when facing +Z";
  EXPECT_GT(position().x, before.x + 0.5f);
  EXPECT_GT(slowAngle, 0.0f);

  // The front wheel models point where the wheels do; the rear ones straight on. (The axle is
  // read, not the wheel's nose, which the spin turns round.)
  for (vehicle::VehicleWheel* w : car->wheels()) {
    glm::vec3 axle = w->visual()->transform().rotation() * glm::vec3(1, 0, 0);
    // For a wheel turned right by an angle, this dot product is minus the sine of that angle. The
    // limit of -0.2 therefore asks for more than about 11.5 degrees, and a wheel pointing straight
    // on gives 0.
    float towardsNose = glm::dot(axle, car->transform().forward());
    if (w->steer())
      EXPECT_LT(towardsNose, -0.2f) << w->gameObject().name() << ": a right turn swings the axle's right end back";
    else
      EXPECT_NEAR(towardsNose, 0.0f, 0.02f) << w->gameObject().name();
    EXPECT_NEAR(w->steerAngle(), w->steer() ? car->steerAngle() : 0.0f, 1e-4f);
  }

  Drive(Throttle(0.0f, -1.0f), 1.0f);  // left now
  EXPECT_LT(car->steerAngle(), 0.0f);

  // At speed the same input turns the wheels less.
  Drive(Throttle(1.0f, 0.0f), 25.0f);
  ASSERT_GT(car->speed(), slowSpeed + 30.0f);
  Drive(Throttle(1.0f, 1.0f), 0.5f);
  EXPECT_LT(car->steerAngle(), slowAngle * 0.8f);
}

TEST_F(CarControllerTest, BetterGripTurnsTheBusFurtherAtFullLock) {
  // The same full-lock turn from 45 km/h on slippery and on grippy tyres: the slippery bus
  // ploughs on, the grippy one comes round.
  auto headingChange = [&](float grip) {
    // The old bus must go at once, since the new one is built on the same stretch of road. Drive
    // and position work through car, so it has to point at the new bus before either is used.
    engine::DestroyImmediate(car->gameObject());
    car = &bustest::Bus({0, 0.05f, -90.0f});
    // The fixture set this on the bus just destroyed, so the new one needs it again.
    car->SetSemiAutomaticGear(true);
    vehicle::CarControllerInfo tuning = car->tuning();
    tuning.gripMultiplier = grip;
    car->Retune(tuning);
    world.RunSeconds(0.5f);
    EXPECT_TRUE(car->StartEngine());
    Drive(Throttle(), 20.0f, [&] { return car->speed() > 45.0f; });
    Drive(Throttle(0.4f, 1.0f), 2.0f);
    glm::vec3 f = car->transform().forward();
    // Zero is straight along +Z and 90 is +X, so a right turn is positive. Past 180 degrees the
    // value would wrap to negative, which limits how long the turn may last.
    float degrees = glm::degrees(std::atan2(f.x, f.z));
    RecordProperty("heading_change_grip_" + std::to_string(grip), std::to_string(degrees));
    return degrees;
  };
  const float slippery = headingChange(0.3f);
  const float grippy = headingChange(1.3f);
  EXPECT_GT(slippery, 0.0f);
  EXPECT_GT(grippy, slippery * 1.3f);
}

TEST_F(CarControllerTest, WheelModelsRideWithTheWheelsAndSpinWhenRolling) {
  vehicle::VehicleWheel* front = car->wheels().front();
  engine::Transform& model = front->visual()->transform();
  glm::vec3 p;
  glm::quat r;
  front->GetWorldPose(p, r);
  EXPECT_TRUE(front->isGrounded());
  EXPECT_EQ(car->groundedWheelCount(), 4);
  // Settled on its springs, the wheel is where the model put it.
  EXPECT_NEAR(glm::distance(p, front->transform().position()), 0.0f, 0.02f);
  EXPECT_NEAR(glm::distance(model.position(), p), 0.0f, 1e-3f);

  ASSERT_TRUE(car->StartEngine());
  Drive(Throttle(0.5f), 3.0f);
  glm::quat a = model.rotation();
  Drive(Throttle(0.5f), 0.1f);
  glm::quat b = model.rotation();
  // The dot product of two rotations is the cosine of half the angle between them, so 0.9999 means
  // about 1.6 degrees. The absolute value is needed because q and -q are the same rotation.
  EXPECT_LT(std::abs(glm::dot(a, b)), 0.9999f) << "the model spins";
  EXPECT_GT(front->rpm(), 10.0f);
  front->GetWorldPose(p, r);
  EXPECT_NEAR(glm::distance(model.position(), p), 0.0f, 1e-3f);
}

TEST_F(CarControllerTest, ATeleportedBusSettlesAndDrivesOffItsNewWay) {
  // As the fuel station does: stop it dead, move it to the exit facing +X, start it again.
  ASSERT_TRUE(car->StartEngine());
  Drive(Throttle(), 4.0f);
  car->KillEngine();
  // Both velocities are cleared before the move, or the bus would carry its old motion along and
  // roll off the new spot.
  car->rigidbody()->SetVelocity(glm::vec3(0.0f));
  car->rigidbody()->SetAngularVelocity(glm::vec3(0.0f));
  // A quarter turn about +Y takes the nose from +Z to +X. The bus is set down 0.3 m up and has the
  // next second, handbrake on, to drop and come to rest at y = 0.
  car->transform().SetPositionAndRotation({0, 0.3f, 100.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  Drive(Handbrake(), 1.0f);
  EXPECT_NEAR(position().x, 0.0f, 0.05f);
  EXPECT_NEAR(position().z, 100.0f, 0.05f);
  EXPECT_NEAR(position().y, 0.0f, 0.02f);
  EXPECT_EQ(car->groundedWheelCount(), 4);
  ASSERT_TRUE(car->StartEngine());
  Drive(Throttle(), 3.0f);
  EXPECT_GT(position().x, 5.0f);
  EXPECT_NEAR(position().z, 100.0f, 0.3f);
}

TEST_F(CarControllerTest, SwitchingTheObjectOffAndOnRebuildsTheVehicle) {
  ASSERT_TRUE(car->StartEngine());
  car->ChangeGear(-1);
  // No frame has run since ChangeGear, so the shift is still pending when the object goes off;
  // reverse must be in right afterwards.
  car->gameObject().SetActive(false);
  EXPECT_FALSE(car->simulated());
  EXPECT_EQ(car->currentGear(), -1) << "a shift in progress completes";
  world.RunFrames(10);
  car->gameObject().SetActive(true);
  car->ChangeGear(0);
  Drive(Throttle(), 5.0f);
  EXPECT_TRUE(car->simulated());
  // The engine is not restarted, so it has to survive the switch. forwardSpeed is negative in
  // reverse, which means a bus still in reverse would fail here.
  EXPECT_GT(car->forwardSpeed(), 10.0f);
}

TEST(CarControllerSetupTest, AVehicleWithoutWheelsSaysSoOnceAndStaysPut) {
  engine::testing::TestWorld world;
  bustest::Road();
  engine::GameObject& go = engine::GameObject::Create("cart");
  go.AddComponent<physics::BoxCollider>(glm::vec3(1, 1, 2)).SetCenter({0, 0.5f, 0});
  go.AddComponent<physics::Rigidbody>(300.0f);
  auto& car = go.AddComponent<vehicle::CarController>();
  engine::Log::SetCapture(true);
  engine::Log::ClearCapture();
  ASSERT_TRUE(car.StartEngine());
  // The missing wheels could be reported in each of these 60 frames; the second search below makes
  // sure the message came once.
  for (int i = 0; i < 60; ++i) {
    car.OverrideInputs({0, 1, 0, 0});
    world.RunFrames(1);
  }
  std::string log = engine::Log::Captured();
  // Capture ends before the ASSERT below, which leaves the test on failure and would skip this
  // line.
  engine::Log::SetCapture(false);
  EXPECT_FALSE(car.simulated());
  size_t first = log.find("has no VehicleWheel");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("has no VehicleWheel", first + 1), std::string::npos);
  EXPECT_LT(car.speed(), 0.5f);
}

}  // namespace
