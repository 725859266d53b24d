#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "BusKit.h"
#include "engine/Transform.h"
#include "engine/testing/TestWorld.h"
#include "vehicle/CarController.h"

namespace bustest {

// A bus on the test road, settled on its springs, engine off, semi-automatic, first gear.
class DriveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Road();
    car = &Bus({0, 0.05f, -90.0f});
    car->SetSemiAutomaticGear(true);
    world.RunSeconds(1.0f);
  }

  // Holds `in` for `seconds` of game time (or until `stop` holds); returns the time it took.
  float Drive(const vehicle::CarInputs& in, float seconds, const std::function<bool()>& stop = nullptr) {
    float t = 0.0f;
    while (t < seconds) {
      car->OverrideInputs(in);
      world.RunFrames(1);
      t += world.dt();
      if (stop && stop()) break;
    }
    return t;
  }
  static vehicle::CarInputs Throttle(float v = 1.0f, float steer = 0.0f) { return {steer, v, 0.0f, 0.0f}; }
  static vehicle::CarInputs Brake(float v = 1.0f) { return {0.0f, 0.0f, v, 0.0f}; }
  static vehicle::CarInputs Handbrake(float v = 1.0f) { return {0.0f, 0.0f, 0.0f, v}; }

  // Seconds from rest to `kmh` at full throttle (a large number if it never gets there).
  float TimeTo(float kmh, float limit = 30.0f) {
    float t = Drive(Throttle(), limit, [&] { return car->speed() >= kmh; });
    return car->speed() >= kmh ? t : 1e9f;
  }
  // Full brake from the current speed: metres until the bus stands.
  float BrakingDistance() {
    glm::vec3 from = car->transform().position();
    Drive(Brake(), 20.0f, [&] { return car->speed() < 0.3f; });
    return glm::distance(from, car->transform().position());
  }
  glm::vec3 position() const { return car->transform().position(); }

  engine::testing::TestWorld world;
  vehicle::CarController* car = nullptr;
};

}  // namespace bustest
