// The active-player registry and the player-collision event.
#include <gtest/gtest.h>

#include <vector>

#include "DriveFixture.h"
#include "physics/Collision.h"
#include "vehicle/PlayerCollisionRelay.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleRegistry.h"

using bustest::DriveFixture;
using vehicle::VehicleRegistry;

namespace {

struct Crash {
  vehicle::CarController* car;
  engine::GameObject* other;
  float relativeSpeed;
  float carSpeed;  // what the controller says inside the handler
};

class VehicleRegistryTest : public DriveFixture {
 protected:
  void SetUp() override {
    DriveFixture::SetUp();
    listener = VehicleRegistry::playerCollision().AddListener(
        [this](vehicle::CarController& c, const physics::Collision& col) {
          crashes.push_back({&c, col.gameObject, col.relativeSpeed, c.speed()});
        });
  }
  void TearDown() override { VehicleRegistry::playerCollision().RemoveListener(listener); }

  engine::GameObject& Wall(float z, int layer = physics::LayerMask::Building) {
    engine::GameObject& go = engine::GameObject::Create("wall");
    go.layer = layer;
    go.transform().SetPosition({0, 1.5f, z});
    go.AddComponent<physics::BoxCollider>(glm::vec3(10, 3, 1));
    return go;
  }
  // Full throttle into whatever stands ahead, then foot off; the speed just before the first
  // crash is returned.
  float RamAhead(float seconds) {
    EXPECT_TRUE(car->StartEngine());
    float last = 0.0f;
    Drive(Throttle(), seconds, [&] {
      if (crashes.empty()) last = car->speed();
      return false;
    });
    Drive({}, 2.0f);
    return last;
  }

  int listener = 0;
  std::vector<Crash> crashes;
};

TEST_F(VehicleRegistryTest, HoldsThePlayerVehicleAndCameraUntilTheyAreDestroyed) {
  EXPECT_EQ(VehicleRegistry::playerVehicle(), nullptr);
  VehicleRegistry::SetPlayerVehicle(car);
  EXPECT_EQ(VehicleRegistry::playerVehicle(), car);
  EXPECT_NE(car->GetComponent<vehicle::PlayerCollisionRelay>(), nullptr);
  VehicleRegistry::SetPlayerVehicle(car);  // again: still one relay
  EXPECT_EQ(car->gameObject().GetComponents<vehicle::PlayerCollisionRelay>().size(), 1u);

  auto& cam = engine::GameObject::Create("cam").AddComponent<vehicle::VehicleCamera>();
  VehicleRegistry::SetPlayerCamera(&cam);
  EXPECT_EQ(VehicleRegistry::playerCamera(), &cam);

  engine::Destroy(car->gameObject());
  engine::Destroy(cam.gameObject());
  world.RunFrames(1);
  EXPECT_EQ(VehicleRegistry::playerVehicle(), nullptr);
  EXPECT_EQ(VehicleRegistry::playerCamera(), nullptr);
}

TEST_F(VehicleRegistryTest, ACrashIntoAWallIsReportedOnceWithItsRelativeSpeed) {
  VehicleRegistry::SetPlayerVehicle(car);
  engine::GameObject& wall = Wall(-50.0f);
  float impact = RamAhead(12.0f);
  ASSERT_EQ(crashes.size(), 1u);
  EXPECT_EQ(crashes[0].car, car);
  EXPECT_EQ(crashes[0].other, &wall);
  ASSERT_GT(impact, 20.0f);
  EXPECT_NEAR(crashes[0].relativeSpeed * 3.6f, impact, impact * 0.2f);
  // The game charges damage by the controller's speed in the handler: the impact speed, not
  // the little the crash left over.
  EXPECT_NEAR(crashes[0].carSpeed, impact, 2.0f);
  EXPECT_LT(car->speed(), impact * 0.5f);
}

TEST_F(VehicleRegistryTest, OnlyThePlayersVehicleAndOnlyRealObstaclesCount) {
  // The bus was the player's (so it carries a relay) but another vehicle has taken over.
  VehicleRegistry::SetPlayerVehicle(car);
  auto& other = bustest::Bus({10, 0.05f, -200.0f}, glm::quat(1, 0, 0, 0), "other");
  VehicleRegistry::SetPlayerVehicle(&other);
  Wall(-50.0f);
  RamAhead(12.0f);
  EXPECT_TRUE(crashes.empty());

  // The road surface never counts, even when the body bumps it: a wall on the "Road" layer
  // stands in for a kerb the body scrapes.
  engine::DestroyImmediate(car->gameObject());
  car = &bustest::Bus({0, 0.05f, 0.0f});
  world.RunSeconds(0.5f);
  VehicleRegistry::SetPlayerVehicle(car);
  Wall(40.0f, physics::LayerMask::Road);
  RamAhead(12.0f);
  EXPECT_LT(car->transform().position().z, 40.0f) << "the bus should have met the kerb";
  EXPECT_TRUE(crashes.empty());
}

TEST_F(VehicleRegistryTest, ATrafficCarDrivingIntoTheStandingBusIsACrash) {
  VehicleRegistry::SetPlayerVehicle(car);
  engine::GameObject& traffic = engine::GameObject::Create("traffic");
  traffic.layer = physics::LayerMask::Traffic;
  traffic.transform().SetPosition({0, 0.8f, -70.0f});
  traffic.AddComponent<physics::BoxCollider>(glm::vec3(1.8f, 1.4f, 4.2f));
  auto& rb = traffic.AddComponent<physics::Rigidbody>();
  rb.SetKinematic(true);
  // 36 km/h backwards into the bus's nose.
  for (int i = 0; i < 120 && crashes.empty(); ++i) {
    rb.MovePosition(traffic.transform().position() + glm::vec3(0, 0, -10.0f * world.dt()));
    world.RunFrames(1);
  }
  ASSERT_EQ(crashes.size(), 1u);
  EXPECT_EQ(crashes[0].other, &traffic);
  EXPECT_NEAR(crashes[0].relativeSpeed, 10.0f, 2.0f);
}

TEST_F(VehicleRegistryTest, AWorldResetForgetsEverything) {
  VehicleRegistry::SetPlayerVehicle(car);
  world.Restart();
  EXPECT_EQ(VehicleRegistry::playerVehicle(), nullptr);
  EXPECT_EQ(VehicleRegistry::playerCollision().listenerCount(), 0u);
}

}  // namespace
