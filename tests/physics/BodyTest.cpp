/*
 * Steps a fresh world and checks how bodies, colliders and transforms act on one another. A test
 * builds its objects, advances the world by frames or seconds, and reads back poses and speeds.
 * Poses pass both ways: a dynamic body writes its transform as it falls, while a position set on
 * the transform by hand moves the body. Since the ground's top lies at y = 0, the expected rest
 * height of a shape is simply the distance from its centre to its lowest point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/TestWorld.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics;
using namespace physicstest;
using engine::testing::TestWorld;

namespace {

class BodyTest : public ::testing::Test {
 protected:
  // The contact lists are static and outlive a test, so entries left by an earlier one have to go
  // before anything here can collide.
  void SetUp() override {
    Events().clear();
    Collisions().clear();
    ground = &Box("ground", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::Road);  // top at y = 0
  }
  // gtest constructs a new fixture for each test, so the world is new each time and already stands
  // when SetUp creates the ground.
  TestWorld world;
  GameObject* ground = nullptr;
};

TEST_F(BodyTest, FallingSphereComesToRestOnABox) {
  GameObject& ball = Ball("ball", {0, 5, 0});
  world.RunFrames(1);
  EXPECT_LT(ball.transform().position().y, 5.0f);  // dynamic bodies write their transform
  world.RunSeconds(4.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
  EXPECT_LT(glm::length(ball.GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(BodyTest, TransformScaleAppliesToShapes) {
  GameObject& ball = Ball("ball", {0, 5, 0});
  ball.transform().SetLocalScale(glm::vec3(2.0f));  // radius 0.5 becomes 1
  GameObject& crate = GameObject::Create("crate");
  crate.transform().SetPosition({5, 3, 0});
  crate.transform().SetLocalScale({1, 3, 1});
  crate.AddComponent<BoxCollider>(glm::vec3(1.0f));  // 1 × 3 × 1
  crate.AddComponent<Rigidbody>();
  world.RunSeconds(4.0f);
  // Each centre rests at half its scaled height: 1 for the ball, 3 / 2 = 1.5 for the crate. With
  // the scale ignored both would settle at 0.5.
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.03f);
}

TEST_F(BodyTest, ChildCollidersJoinTheBodyWhateverTheOrderOfCreation) {
  // Body first, collider on a child added later: a compound resting on the child's shape.
  GameObject& root = GameObject::Create("root");
  root.transform().SetPosition({0, 4, 0});
  root.AddComponent<Rigidbody>();
  GameObject& foot = GameObject::Create("foot", &root.transform());
  foot.transform().SetLocalPosition({0, -1, 0});
  foot.AddComponent<SphereCollider>(0.5f);
  // Asked before any step has run, so the link from a child's collider to the body above it must
  // not depend on stepping the world.
  EXPECT_EQ(foot.GetComponent<SphereCollider>()->attachedRigidbody(), root.GetComponent<Rigidbody>());
  world.RunSeconds(4.0f);
  EXPECT_NEAR(root.transform().position().y, 1.5f, 0.05f);  // foot centre at 0.5
  // A collider added before its body works the same.
  GameObject& late = GameObject::Create("late");
  late.transform().SetPosition({4, 3, 0});
  // The rest height of 1.0 shows that the height of 2 includes the round caps and that axis 1
  // stands upright. Frozen rotation keeps the capsule from toppling.
  late.AddComponent<CapsuleCollider>(0.5f, 2.0f, 1);
  late.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
  world.RunSeconds(3.0f);
  EXPECT_NEAR(late.transform().position().y, 1.0f, 0.05f);
}

TEST_F(BodyTest, TeleportingThroughTheTransformWorksForDynamicAndKinematicBodies) {
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  world.RunSeconds(1.0f);
  ball.transform().SetPosition({10, 3, 0});
  world.RunFrames(1);
  EXPECT_NEAR(ball.transform().position().x, 10.0f, 1e-3f);
  // One step of free fall from rest is about 9.81 / 60² = 0.003 m, so a height just under 3 means
  // the body took the new pose and is falling again from there.
  EXPECT_LT(ball.transform().position().y, 3.0f);
  EXPECT_GT(ball.transform().position().y, 2.9f);
  world.RunSeconds(2.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

  GameObject& mover = Box("mover", {0, 1, 0}, {1, 1, 1});
  auto& rb = mover.AddComponent<Rigidbody>();
  rb.SetKinematic(true);
  world.RunFrames(2);
  // Setting the transform is a jump, unlike MovePosition: taken as a move, 20 m in one step of
  // 1/60 s would read as 1200 m/s.
  mover.transform().SetPosition({-20, 1, 0});
  world.RunFrames(1);
  EXPECT_NEAR(mover.transform().position().x, -20.0f, 1e-4f);
  EXPECT_NEAR(rb.position().x, -20.0f, 1e-4f);
  EXPECT_LT(glm::length(rb.velocity()), 1e-3f);  // a teleport carries no speed
}

TEST_F(BodyTest, KinematicMovePositionPushesDynamicBodies) {
  GameObject& ball = Ball("ball", {0, 0.5f, 3});
  GameObject& plough = Box("plough", {0, 0.5f, 0}, {2, 1, 0.5f});
  auto& rb = plough.AddComponent<Rigidbody>();
  rb.SetKinematic(true);
  for (int i = 1; i <= 60; ++i) {
    // The target is set before each frame because the step inside it carries the body there. Its
    // speed comes from the distance covered, 0.1 m × 60 steps = 6 m/s.
    rb.MovePosition({0, 0.5f, i * 0.1f});  // 6 m/s along +Z
    world.RunFrames(1);
  }
  EXPECT_NEAR(plough.transform().position().z, 6.0f, 1e-3f);
  EXPECT_GT(ball.transform().position().z, 6.0f);  // pushed ahead of it
  EXPECT_NEAR(rb.velocity().z, 6.0f, 1e-3f);
}

TEST_F(BodyTest, ForcesGravityAndDrag) {
  GameObject& a = Ball("a", {0, 10, 0});
  auto& rb = *a.GetComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.AddForce({0, 0, 5}, ForceMode::VelocityChange);
  world.RunSeconds(1.0f);
  EXPECT_NEAR(a.transform().position().y, 10.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 5.0f, 1e-3f);
  EXPECT_NEAR(a.transform().position().z, 5.0f, 0.1f);
  rb.SetDrag(1.0f);
  world.RunSeconds(1.0f);
  // 5 × e^-1 is about 1.84. Damping by a factor of 1 - 1/60 on each of 60 steps would give 1.82,
  // so the tolerance admits either form.
  EXPECT_NEAR(rb.velocity().z, 5.0f * std::exp(-1.0f), 0.1f);

  Physics::SetGravity({0, -1, 0});
  GameObject& b = Ball("b", {10, 10, 0});
  world.RunSeconds(1.0f);
  // A second at 1 m/s² gives a speed of 1. The ball has dropped only about 0.5 m from its height
  // of 10, so the ground plays no part.
  EXPECT_NEAR(b.GetComponent<Rigidbody>()->velocity().y, -1.0f, 0.05f);
}

TEST_F(BodyTest, IgnoredLayersFallThrough) {
  GameObject& ball = Ball("ball", {0, 2, 0});
  ball.layer = LayerMask::Passenger;
  Physics::IgnoreLayerCollision(LayerMask::Passenger, LayerMask::Road);
  // Asked with the layers swapped, since ignoring a pair must hold in both orders.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::Road, LayerMask::Passenger));
  world.RunSeconds(1.5f);
  // 1.5 s of free fall covers about 11 m, and -2 is already below the slab's underside at -1, so
  // the ball went right through.
  EXPECT_LT(ball.transform().position().y, -2.0f);
}

TEST_F(BodyTest, DisablingTheBodyLeavesItsCollidersAsStaticGeometry) {
  GameObject& ball = Ball("ball", {0, 3, 0});
  world.RunFrames(10);
  // Ten frames in, the ball is still in mid-air, so it can only keep its height below if gravity
  // has stopped acting on it.
  ball.GetComponent<Rigidbody>()->SetEnabled(false);
  float y = ball.transform().position().y;
  world.RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(ball.transform().position().y, y);
  GameObject& other = Ball("other", {0, y + 3, 0});  // lands on the now static ball
  world.RunSeconds(3.0f);
  // Two radii of 0.5 part the centres when one ball sits on the other, hence y + 1.
  EXPECT_NEAR(other.transform().position().y, y + 1.0f, 0.05f);
}

}  // namespace
