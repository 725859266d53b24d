/*
 * Checks which contacts are reported, to whom, and with what data. Recorder components write each
 * callback into the kit's shared lists while the world runs, and the tests then compare the order,
 * the counts and the stored Collision values. A contact is told from the receiver's side, so the
 * two records of one impact name each other's objects and carry opposite directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/testing/TestWorld.h"
#include "physics/LayerMask.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"

using namespace engine;
using namespace physics;
using namespace physicstest;
using engine::testing::TestWorld;

namespace {

class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    Collisions().clear();
    ground = &Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    // With a Recorder on the ground, its side of a contact is logged too, in the same list as that
    // of the object landing on it.
    ground->AddComponent<Recorder>();
  }
  TestWorld world;
  GameObject* ground = nullptr;
};

TEST_F(CollisionTest, BothSidesHearOnceWithTheOtherColliderAndTheImpactSpeed) {
  GameObject& ball = Ball("ball", {0, 5.5f, 0});  // falls 5 m
  ball.AddComponent<Recorder>();
  world.RunSeconds(3.0f);  // lands, settles, rests: still one contact
  ASSERT_EQ(Events(), (std::vector<std::string>{"ground:hit:ball", "ball:hit:ground"}));
  // The underside starts at 5.5 - 0.5 = 5 m, and √(2 × 9.81 × 5) is about 9.9 m/s.
  const float impact = std::sqrt(2.0f * 9.81f * 5.0f);
  // The indexes match those in Events, because one handler call fills both lists and the assertion
  // above allows just these two events.
  const Collision& onGround = Collisions()[0];
  const Collision& onBall = Collisions()[1];
  EXPECT_EQ(onGround.collider, ball.GetComponent<Collider>());
  EXPECT_EQ(onGround.rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_EQ(onGround.gameObject, &ball);
  EXPECT_EQ(onBall.collider, ground->GetComponent<Collider>());
  // The ground has a collider but no body, so this field is null for contacts with static
  // geometry.
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_NEAR(onBall.relativeSpeed, impact, 0.4f);
  EXPECT_NEAR(onGround.relativeSpeed, impact, 0.4f);
  // Seen from the ball the ground comes up at it; normals point at the receiver.
  EXPECT_GT(onBall.relativeVelocity.y, 0.0f);
  EXPECT_LT(onGround.relativeVelocity.y, 0.0f);
  EXPECT_GT(onBall.normal.y, 0.9f);
  EXPECT_LT(onGround.normal.y, -0.9f);
  EXPECT_NEAR(onBall.point.y, 0.0f, 0.1f);
  EXPECT_GT(onBall.impulse.y, 0.0f);
}

TEST_F(CollisionTest, KinematicCarCrashCarriesItsSpeedAndAComponentOnTheBodyHearsIt) {
  // The crash victim: a heavy box at rest. The car: kinematic, its collider on a child object.
  GameObject& crate = Box("crate", {0, 0.5f, 5}, {1, 1, 1});
  crate.AddComponent<Rigidbody>(100.0f);
  crate.AddComponent<Recorder>();
  GameObject& car = GameObject::Create("car");
  car.transform().SetPosition({0, 0.6f, 0});
  auto& rb = car.AddComponent<Rigidbody>();
  rb.SetKinematic(true);
  car.AddComponent<Recorder>();
  GameObject& shell = GameObject::Create("shell", &car.transform());
  shell.AddComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 2.0f));
  for (int i = 1; i <= 40; ++i) {
    // Each frame moves the car 0.33 m. The shell reaches 1 m ahead of it and the crate's near face
    // is at z = 4.5, so they meet once the car passes 3.5, on the 11th frame.
    rb.MovePosition({0, 0.6f, i * (20.0f / 60.0f)});  // 20 m/s
    world.RunFrames(1);
  }
  // The crate may touch the car again once it slid ahead; each contact is heard by both sides.
  ASSERT_GE(Count("car:hit:crate"), 1);
  // The names differ because a record holds the collider that was hit, here the child's, while the
  // callback arrives at the object carrying the body.
  EXPECT_EQ(Count("car:hit:crate"), Count("crate:hit:shell"));
  // Only the crate's records name the shell, so this finds the crate's first impact, when it was
  // still at rest and the full 20 m/s counted.
  auto first = std::find_if(Collisions().begin(), Collisions().end(),
                            [](const Collision& c) { return c.collider->name() == "shell"; });
  ASSERT_NE(first, Collisions().end());
  EXPECT_NEAR(first->relativeSpeed, 20.0f, 0.5f);
  EXPECT_EQ(first->rigidbody, &rb);
}

TEST_F(CollisionTest, StaticAndKinematicThingsDoNotCollide) {
  GameObject& mover = Box("mover", {0, 0.5f, 0}, {1, 1, 1});
  mover.AddComponent<Rigidbody>().SetKinematic(true);
  mover.AddComponent<Recorder>();
  // The boxes are 1 m wide and 0.5 m apart, so they overlap from the start, and the mover also
  // touches the ground. Silence therefore covers both kinds of pair.
  GameObject& other = Box("other", {0.5f, 0.5f, 0}, {1, 1, 1});
  other.AddComponent<Rigidbody>().SetKinematic(true);
  world.RunFrames(10);
  EXPECT_TRUE(Events().empty());
}

TEST_F(CollisionTest, AViewBlockerStopsNothingThatFallsOrDrivesIntoIt) {
  GameObject& crown = Box("crown", {0, 3, 0}, {3, 1, 3});
  crown.layer = LayerMask::kViewBlocker;
  GameObject& ball = Ball("ball", {0, 6, 0});
  ball.AddComponent<Recorder>();
  world.RunSeconds(2.0f);
  EXPECT_LT(ball.transform().position().y, 1.0f) << "fell through the crown onto the ground";
  ASSERT_FALSE(Events().empty());
  // The crown has no Recorder, but the ball has one: stopping on the crown would have put
  // "ball:hit:crown" first.
  EXPECT_EQ(Events()[0], "ground:hit:ball");
  RaycastHit hit;
  // The mask holds only the crown's layer bit, so neither the ball nor the ground can answer this
  // ray.
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, 1 << LayerMask::kViewBlocker, hit)) << "yet rays see it";
  EXPECT_EQ(hit.collider, crown.GetComponent<Collider>());
}

}  // namespace
