/*
 * Feeds NaN, infinite, negative and out-of-range values to the physics calls and checks that each
 * is refused with an error in the log and leaves no trace. Body and shape cases each get a new
 * ball, which must still land and rest as if nothing had been asked. Layer and ray cases are
 * judged by the answer they return. The captured log is cleared before each call, so an earlier
 * error can't satisfy a later case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PhysicsTestKit.h"
#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/testing/TestWorld.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

using namespace engine;
using namespace physics;
using namespace physicstest;
using engine::testing::TestWorld;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct PhysicsPreconditionTest : ::testing::Test {
  void SetUp() override {
    Events().clear();
    Collisions().clear();
    Box("ground", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::Road);  // top at y = 0
    Log::SetCapture(true);
  }
  // Capture is a global switch, and gtest runs TearDown even after a failed assertion, so it
  // doesn't stay on for later tests.
  void TearDown() override { Log::SetCapture(false); }
  TestWorld world;
};

// Each bad value is refused with a logged reason, and the ball it was aimed at still falls onto
// the ground and rests there: nothing poisoned the simulation.
TEST_F(PhysicsPreconditionTest, BadBodyAndShapeValuesAreRefusedAndTheWorldStaysSound) {
  struct Case {
    const char* what;
    // The ball is passed in rather than captured, because each case gets its own, made inside the
    // loop.
    std::function<void(GameObject&)> call;
  };
  const Case cases[] = {
      {"NaN mass", [](GameObject& b) { b.GetComponent<Rigidbody>()->SetMass(kNaN); }},
      {"NaN drag", [](GameObject& b) { b.GetComponent<Rigidbody>()->SetDrag(kNaN); }},
      {"NaN velocity",
       [](GameObject& b) {
         b.GetComponent<Rigidbody>()->SetVelocity({kNaN, 0, 0});
       }},
      {"infinite spin",
       [](GameObject& b) {
         b.GetComponent<Rigidbody>()->SetAngularVelocity({0, kInf, 0});
       }},
      {"NaN force",
       [](GameObject& b) {
         b.GetComponent<Rigidbody>()->AddForce({0, kNaN, 0});
       }},
      {"force at a NaN point",
       [](GameObject& b) {
         b.GetComponent<Rigidbody>()->AddForceAtPosition({0, 1, 0}, {kNaN, 0, 0});
       }},
      {"NaN torque",
       [](GameObject& b) {
         b.GetComponent<Rigidbody>()->AddTorque({kNaN, 0, 0});
       }},
      {"move to NaN",
       [](GameObject& b) {
         b.GetComponent<Rigidbody>()->MovePosition({0, kNaN, 0});
       }},
      {"turn to NaN", [](GameObject& b) { b.GetComponent<Rigidbody>()->MoveRotation(glm::quat(kNaN, 0, 0, 0)); }},
      {"negative radius", [](GameObject& b) { b.GetComponent<SphereCollider>()->SetRadius(-1.0f); }},
      {"NaN radius", [](GameObject& b) { b.GetComponent<SphereCollider>()->SetRadius(kNaN); }},
      {"NaN centre",
       [](GameObject& b) {
         b.GetComponent<SphereCollider>()->SetCenter({kNaN, 0, 0});
       }},
      {"negative box",
       [](GameObject& b) {
         // The added 1 m box reaches 0.5 below the centre, just like the sphere, so once the bad
         // size is refused the shared rest height of 0.5 still holds.
         b.AddComponent<BoxCollider>(glm::vec3(1)).SetSize({1, -1, 1});
       }},
      {"negative capsule",
       [](GameObject& b) {
         // Radius 0.5 with height 1 gives a capsule no longer than the ball is wide, so here too
         // the rest height stays 0.5 if both setters refuse.
         auto& capsule = b.AddComponent<CapsuleCollider>(0.5f, 1.0f);
         capsule.SetRadius(-0.5f);
         capsule.SetHeight(kNaN);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& ball = Ball("ball", {0, 3, 0});
    world.RunFrames(1);
    // Cleared after the ball's first step, so an error found below comes from the bad call or the
    // steps that follow it.
    Log::ClearCapture();

    c.call(ball);
    // The 2.5 m drop takes about 0.7 s, which leaves over two seconds to settle.
    world.RunSeconds(3.0f);

    EXPECT_NE(Log::Captured().find("error: "), std::string::npos) << Log::Captured();
    glm::vec3 at = ball.transform().position();
    EXPECT_TRUE(Check::Finite(at));
    EXPECT_NEAR(at.y, 0.5f, 0.05f);
    EXPECT_TRUE(Check::Finite(ball.GetComponent<Rigidbody>()->velocity()));
    // Compared exactly, since a refused setter must leave the old value untouched. Ball gave it
    // radius 0.5 and mass 1.
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->radius(), 0.5f);
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->mass(), 1.0f);
    // The next ball starts at the same spot and would otherwise land on this one.
    DestroyImmediate(ball);
  }
}

TEST_F(PhysicsPreconditionTest, BadLayersAndRaysAreRefused) {
  world.RunFrames(1);
  const glm::vec3 above{0, 5, 0}, down{0, -1, 0};
  struct Case {
    const char* what;
    std::function<bool()> call;  // the call's answer, which must be the refusal's
  };
  const Case cases[] = {
      {"ray from NaN",
       [&] {
         return Physics::Raycast({kNaN, 5, 0}, down, 100.0f);
       }},
      {"ray towards NaN",
       [&] {
         return Physics::Raycast(above, {0, kNaN, 0}, 100.0f);
       }},
      {"ray of NaN length", [&] { return Physics::Raycast(above, down, kNaN); }},
      {"bodies ray from infinity",
       [&] {
         RaycastHit hit;
         return Physics::RaycastBodies({kInf, 5, 0}, down, 100.0f, Physics::AllLayers, hit, false);
       }},
      {"all hits from NaN",
       [&] {
         // Negated so that the refusal, an empty list, reads as false like the other cases.
         return !Physics::RaycastAll({kNaN, 5, 0}, down, 100.0f).empty();
       }},
      {"ignore layer 32",
       [] {
         Physics::IgnoreLayerCollision(32, 0);
         // Were 32 clamped to the nearest valid layer, the pair 31 and 0 would now be ignored and
         // this would return true.
         return Physics::GetIgnoreLayerCollision(31, 0);
       }},
      {"ignore layer -1",
       [] {
         Physics::IgnoreLayerCollision(0, -1);
         // Layer 0 with itself is the pair that would be ignored if -1 were clamped to 0, or if
         // the 32 of the case before had wrapped round to 0.
         return Physics::GetIgnoreLayerCollision(0, 0);
       }},
      {"ask about layer 40", [] { return Physics::GetIgnoreLayerCollision(40, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::ClearCapture();
    EXPECT_FALSE(c.call());
    EXPECT_NE(Log::Captured().find("error: "), std::string::npos) << Log::Captured();
  }
  // A sound ray after all that still finds the ground, and asks no questions.
  Log::ClearCapture();
  // An infinite length is legal, unlike the infinite origin refused above, so this must both hit
  // and log no error.
  EXPECT_TRUE(Physics::Raycast(above, down, Physics::Infinity));
  EXPECT_EQ(Log::Captured().find("error: "), std::string::npos) << Log::Captured();
}

}  // namespace
