// The catalog minibuses on a flat road: they drive off, their wheels turn, and each one feels
// like a light bus on base parts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PrefabKit.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/WheelDummy.h"
#include "scenes/prefabs/BusDesign.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleWheel.h"

namespace prefabtest {
namespace {

// Each test runs once for each of the cars 1 to 4, on a bus that has settled on its springs with
// the engine running. The tests press the pedals only through Hold, which steps the world frame by
// frame, then read the outcome from the controller, the wheels and the bus's transform. The bus
// starts at the origin and drives along +z, so z is the distance covered and x the sideways drift.
class BusDriveTest : public PrefabFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PrefabFixture::SetUp();
    Road();
    const scenes::prefabs::BusDesign* design = scenes::prefabs::BusDesigns::ForCar(GetParam());
    ASSERT_NE(design, nullptr);
    bus = &Make(design->templateDrive, {0, 0.05f, 0});
    car = bus->GetComponent<game::PlayerCar>();
    controller = bus->GetComponent<vehicle::CarController>();
    world.RunSeconds(1.0f);  // settle on the springs
    ASSERT_TRUE(controller->StartEngine());
    controller->SetSemiAutomaticGear(true);
  }
  // Holds the pedals through PlayerCar, as the touch controls do, until `stop` or `seconds`.
  float Hold(float gas, float brake, float seconds, const std::function<bool()>& stop = nullptr) {
    // The pedals stay as set when this returns, so each call sets both of them again.
    car->SetHandbrake(0);
    car->SetGas(gas);
    car->SetBrake(brake);
    float t = 0;
    while (t < seconds) {
      world.RunFrames(1);
      t += world.dt();
      // Checked after the frame, so at least one frame runs and the returned time includes the one
      // that met the condition.
      if (stop && stop()) break;
    }
    return t;
  }
  void Note(const std::string& key, float value) { RecordProperty(key, std::to_string(value)); }

  engine::GameObject* bus = nullptr;
  game::PlayerCar* car = nullptr;
  vehicle::CarController* controller = nullptr;
};

TEST_P(BusDriveTest, StandsOnItsWheelsAndDrivesOffWithTurningWheels) {
  EXPECT_EQ(controller->groundedWheelCount(), 4);
  EXPECT_LT(car->Speed(), 0.5f);
  // The settled wheels sit where the model put them.
  for (auto* w : controller->wheels()) {
    glm::vec3 p;
    glm::quat q;
    w->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, w->radius(), 0.08f);
  }

  vehicle::VehicleWheel* rear = nullptr;
  // Keeps the last driven wheel in the list; with none, the assertion below ends the test.
  for (auto* w : controller->wheels())
    if (w->drive()) rear = w;
  ASSERT_NE(rear, nullptr);
  glm::quat before = rear->visual()->transform().rotation();

  Hold(1, 0, 4.0f);
  EXPECT_GT(car->Speed(), 15.0f);
  glm::vec3 at = bus->transform().position();
  EXPECT_GT(at.z, 6.0f);
  EXPECT_NEAR(at.x, 0.0f, 0.5f);
  EXPECT_GT(rear->rpm(), 100.0f);
  glm::quat after = rear->visual()->transform().rotation();
  // The absolute value is needed because q and -q are the same rotation. A dot of 0.9999 is the
  // cosine of half the angle, so the wheel must end about 1.6 degrees or more from where it began.
  EXPECT_LT(std::abs(glm::dot(before, after)), 0.9999f) << "the wheel model did not turn";

  // Hub caps ride with their wheels.
  for (auto* dummy : bus->GetComponentsInChildren<game::WheelDummy>()) {
    glm::vec3 p;
    glm::quat q;
    dummy->wheel()->GetWorldPose(p, q);
    EXPECT_LT(glm::distance(dummy->transform().position(), p), 0.02f);
  }
}

TEST_P(BusDriveTest, FeelsLikeALightBusOnBaseParts) {
  // If 50 is never reached, this returns about 20 and fails the upper bound.
  float t50 = Hold(1, 0, 20.0f, [&] { return controller->speed() >= 50.0f; });
  Note("seconds_0_50", t50);
  EXPECT_GE(t50, 8.0f);
  EXPECT_LE(t50, 12.0f);
  glm::vec3 from = bus->transform().position();
  Hold(0, 1, 10.0f, [&] { return controller->speed() < 0.3f; });
  float metres = glm::distance(from, bus->transform().position());
  Note("braking_metres_from_50", metres);
  EXPECT_LE(metres, 25.0f);
  EXPECT_GT(metres, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(CatalogBuses, BusDriveTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "Bus" + std::to_string(info.param); });

}  // namespace
}  // namespace prefabtest
