#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/WheelRaycaster.h"
#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics;
using namespace physicstest;
using engine::testing::TestWorld;

// Wheel rays reuse the static colliders gathered round them: what came, went or moved since must
// still be found, bodies driving under a wheel too, and the vehicle's own body never.
TEST(WheelRaycasterTest, SeesWhatChangedSinceItGatheredAndNeverItsOwnBody) {
  TestWorld world;
  Physics::SetGravity(glm::vec3(0.0f));
  Box("road", {0, -0.5f, 0}, {60, 1, 60}, LayerMask::Road);
  GameObject& bus = Box("bus", {0, 1.5f, 0}, {2, 2, 5}, LayerMask::Player);
  auto& rb = bus.AddComponent<Rigidbody>(1000.0f);
  world.RunFrames(1);
  physics::WheelRaycaster wheels(rb);
  const btVector3 from(0.8f, 1.0f, 1.5f), to(0.8f, -1.0f, 1.5f);  // from inside the bus, down
  btVehicleRaycaster::btVehicleRaycasterResult r;
  auto heightSeen = [&]() -> float {
    return wheels.castRay(from, to, r) ? r.m_hitPointInWorld.y() : -99.0f;
  };
  EXPECT_NEAR(heightSeen(), 0.0f, 1e-3f);  // the road, not the bus it starts in

  GameObject& kerb = Box("kerb", {0.8f, 0.1f, 1.5f}, {1, 0.2f, 1}, LayerMask::Ground);
  EXPECT_NEAR(heightSeen(), 0.2f, 1e-3f);
  kerb.transform().SetPosition({20, 0.1f, 0});
  world.RunFrames(1);
  EXPECT_NEAR(heightSeen(), 0.0f, 1e-3f);
  kerb.transform().SetPosition({0.8f, 0.15f, 1.5f});
  world.RunFrames(1);
  EXPECT_NEAR(heightSeen(), 0.25f, 1e-3f);
  Destroy(kerb);
  world.RunFrames(1);
  EXPECT_NEAR(heightSeen(), 0.0f, 1e-3f);

  GameObject& plank = Box("plank", {0.8f, 0.3f, 1.5f}, {1, 0.2f, 1});
  plank.AddComponent<Rigidbody>(10.0f);
  world.RunFrames(1);
  EXPECT_NEAR(heightSeen(), 0.4f, 1e-3f);
  // Far away, the gathered box is left and gathered again.
  bus.transform().SetPosition({25, 1.5f, 25});
  plank.transform().SetPosition({25.8f, 0.3f, 26.5f});
  world.RunFrames(1);
  const btVector3 far(25.8f, 1.0f, 26.5f), farTo(25.8f, -1.0f, 26.5f);
  ASSERT_TRUE(wheels.castRay(far, farTo, r));
  EXPECT_NEAR(r.m_hitPointInWorld.y(), 0.4f, 1e-3f);
}
