#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics;
using namespace physicstest;
using engine::testing::TestWorld;

// The solid static colliders of one square of the map share one Bullet object; rays, contacts,
// layers and moves must still tell each collider apart.
namespace {

class StaticPatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    Collisions().clear();
  }
  static Collider* HitAlongX(float fromX, float dir, int mask = Physics::kDefaultRaycastLayers) {
    RaycastHit hit;
    return Physics::Raycast({fromX, 1, 5}, {dir, 0, 0}, 60.0f, mask, hit) ? hit.collider : nullptr;
  }
  TestWorld world;
};

TEST_F(StaticPatchTest, CollidersOfOneSquareKeepTheirIdentityInRaysAndContacts) {
  GameObject& a = Box("a", {10, 1, 5}, {2, 2, 2}, LayerMask::Building);
  GameObject& b = Box("b", {20, 1, 5}, {2, 2, 2}, LayerMask::Building);
  GameObject& c = Box("c", {30, 1, 5}, {2, 2, 2}, LayerMask::Building);
  c.AddComponent<Recorder>();
  world.RunFrames(1);
  EXPECT_EQ(physics::PhysicsSystem::Get().patchCount(), 1u);
  EXPECT_EQ(physics::PhysicsSystem::Get().world().getNumCollisionObjects(), 1);
  EXPECT_EQ(HitAlongX(0, 1), a.GetComponent<Collider>());
  EXPECT_EQ(HitAlongX(25, 1), c.GetComponent<Collider>());

  // The first child goes; Bullet moves the last one into its place.
  Destroy(a);
  world.RunFrames(1);
  EXPECT_EQ(HitAlongX(0, 1), b.GetComponent<Collider>());
  EXPECT_EQ(HitAlongX(50, -1), c.GetComponent<Collider>());
  auto all = Physics::RaycastAll({0, 1, 5}, {1, 0, 0}, 60.0f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, b.GetComponent<Collider>());
  EXPECT_EQ(all[1].collider, c.GetComponent<Collider>());

  GameObject& ball = Ball("ball", {30, 4, 5});
  ball.AddComponent<Recorder>();
  world.RunSeconds(1.5f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"c:hit:ball", "ball:hit:c"}));
  ASSERT_FALSE(Collisions().empty());
  EXPECT_EQ(Collisions().back().collider, c.GetComponent<Collider>());
  EXPECT_NEAR(ball.transform().position().y, 2.5f, 0.1f);  // resting on c

  Destroy(b);
  Destroy(c);
  world.RunFrames(1);
  EXPECT_EQ(physics::PhysicsSystem::Get().world().getNumCollisionObjects(), 1);  // the ball alone
}

TEST_F(StaticPatchTest, LayersMovesAndTheLayerMatrixStillWorkPerCollider) {
  GameObject& kerb = Box("kerb", {10, 1, 5}, {2, 2, 2}, LayerMask::Ground);
  GameObject& wall = Box("wall", {20, 1, 5}, {2, 2, 2}, LayerMask::Building);
  world.RunFrames(1);
  EXPECT_EQ(physics::PhysicsSystem::Get().patchCount(), 2u);  // one square, two layers
  EXPECT_EQ(HitAlongX(0, 1), kerb.GetComponent<Collider>());
  EXPECT_EQ(HitAlongX(0, 1, 1 << LayerMask::Building), wall.GetComponent<Collider>());

  // Moved to another square: found there, gone from here.
  wall.transform().SetPosition({250, 1, 5});
  world.RunFrames(1);
  EXPECT_EQ(HitAlongX(0, 1, 1 << LayerMask::Building), nullptr);
  EXPECT_EQ(HitAlongX(240, 1, 1 << LayerMask::Building), wall.GetComponent<Collider>());
  // Put on another layer: seen by that layer's rays from the next step.
  kerb.layer = LayerMask::Building;
  world.RunFrames(1);
  EXPECT_EQ(HitAlongX(0, 1, 1 << LayerMask::Ground), nullptr);
  EXPECT_EQ(HitAlongX(0, 1, 1 << LayerMask::Building), kerb.GetComponent<Collider>());

  // A ball resting on the kerb falls through once its layer ignores the kerb's.
  GameObject& ball = Ball("ball", {10, 3, 5});
  ball.layer = LayerMask::Passenger;
  world.RunSeconds(2.0f);
  EXPECT_NEAR(ball.transform().position().y, 2.5f, 0.1f);
  Physics::IgnoreLayerCollision(LayerMask::Passenger, LayerMask::Building);
  world.RunSeconds(1.0f);
  EXPECT_LT(ball.transform().position().y, 0.0f);
}

}  // namespace
