#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/testing/TestWorld.h"
#include "physics/Physics.h"
#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics;
using namespace physicstest;
using engine::testing::TestWorld;

// Static colliders moved, re-layered or destroyed by game code between steps: physics only looks
// at the transforms that report a change, so these are the ways one could be missed.
namespace {

const glm::vec3 kDown{0, -1, 0};

// Height of the top of what a ray straight down at (x, z) hits first, or NAN.
float TopAt(float x, float z, int mask = Physics::AllLayers) {
  RaycastHit hit;
  if (!Physics::Raycast({x, 50, z}, kDown, 100.0f, mask, hit)) return NAN;
  return hit.point.y;
}

const Collider* HitAt(float x, float z) {
  RaycastHit hit;
  return Physics::Raycast({x, 50, z}, kDown, 100.0f, Physics::AllLayers, hit) ? hit.collider : nullptr;
}

// Moves the object and then ends it in the same LateUpdate, after this frame's steps.
class MoveThenDestroy : public Component {
 protected:
  void LateUpdate() override {
    transform().SetPosition({0, -30, 0});
    Destroy(gameObject());
  }
};

class MovedColliderTest : public ::testing::Test {
 protected:
  TestWorld world;
};

struct ParentCase {
  const char* name;
  std::function<void(Transform& grandparent, Transform& parent)> change;
  glm::vec3 ray;  // where a ray down finds the box now
  float top;
};

void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }

class ParentMoveTest : public ::testing::TestWithParam<ParentCase> {
 protected:
  TestWorld world;
};

TEST_P(ParentMoveTest, StaticColliderFollowsWhatItHangsFrom) {
  // A 2 m box 4 m above its parent, which hangs from a grandparent; neither has a collider.
  for (bool step : {true, false}) {
    GameObject& grandparent = GameObject::Create("grandparent");
    GameObject& parent = GameObject::Create("parent", &grandparent.transform());
    GameObject& box = GameObject::Create("box", &parent.transform());
    box.transform().SetLocalPosition({0, 4, 0});
    box.AddComponent<BoxCollider>(glm::vec3(2));
    world.RunFrames(1);
    ASSERT_NEAR(TopAt(0, 0), 5.0f, 1e-3f);

    const ParentCase& c = GetParam();
    c.change(grandparent.transform(), parent.transform());
    // Within one step, or at once when asked.
    if (step)
      world.RunFrames(1);
    else
      Physics::SyncTransforms();
    EXPECT_NEAR(TopAt(c.ray.x, c.ray.z), c.top, 1e-3f) << (step ? "after a step" : "after SyncTransforms");
    if (c.ray.x != 0.0f || c.ray.z != 0.0f) {
      EXPECT_TRUE(std::isnan(TopAt(0, 0))) << "still at the old place";
    }
    DestroyImmediate(grandparent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MovedColliderTest, ParentMoveTest,
    ::testing::Values(
        ParentCase{"ParentMoved", [](Transform&, Transform& p) { p.SetPosition({10, 0, 0}); }, {10, 0, 0}, 5.0f},
        ParentCase{"GrandparentMoved", [](Transform& g, Transform&) { g.SetPosition({0, 0, -7}); }, {0, 0, -7}, 5.0f},
        ParentCase{"ParentTurned",  // quarter turn about z: the box ends up 4 m to the -x side
                   [](Transform&, Transform& p) { p.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))); },
                   {-4, 0, 0}, 1.0f},
        ParentCase{"ParentScaled",  // reshaped: a 4 m box 8 m up
                   [](Transform&, Transform& p) { p.SetLocalScale(glm::vec3(2)); }, {0, 0, 0}, 10.0f},
        ParentCase{"Reparented",
                   [](Transform& g, Transform& p) {
                     GameObject& other = GameObject::Create("other", &g);
                     other.transform().SetPosition({20, 0, 0});
                     p.SetParent(&other.transform(), false);
                   },
                   {20, 0, 0}, 5.0f}),
    [](const ::testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });

TEST_F(MovedColliderTest, ObjectsDestroyedRightAfterMovingLeaveTheOthersFollowing) {
  // Survivors moved before and after each doomed one, so a gap is left between and at the end.
  GameObject& first = Box("first", {0, 0, 0}, glm::vec3(1));
  GameObject& immediate = Box("immediate", {3, 0, 0}, glm::vec3(1));
  GameObject& parent = GameObject::Create("parent");
  Box("child", {6, 0, 0}, glm::vec3(1)).transform().SetParent(&parent.transform());
  GameObject& disabled = Box("disabled", {9, 0, 0}, glm::vec3(1));
  GameObject& late = Box("late", {12, 0, 0}, glm::vec3(1));
  late.AddComponent<MoveThenDestroy>();
  GameObject& last = Box("last", {15, 0, 0}, glm::vec3(1));
  world.RunFrames(1);  // `late` moved itself and was ended after this frame's steps

  first.transform().SetPosition({0, 0, 30});
  immediate.transform().SetPosition({3, 0, 30});
  DestroyImmediate(immediate);
  parent.transform().SetPosition({0, 0, 30});  // moves the child
  DestroyImmediate(parent);
  disabled.transform().SetPosition({9, 0, 30});
  disabled.GetComponent<BoxCollider>()->SetEnabled(false);
  DestroyImmediate(disabled);
  last.transform().SetPosition({15, 0, 30});
  world.RunFrames(1);

  EXPECT_EQ(HitAt(0, 30), first.GetComponent<BoxCollider>());
  EXPECT_EQ(HitAt(15, 30), last.GetComponent<BoxCollider>());
  for (float x : {3.0f, 6.0f, 9.0f, 12.0f}) {
    EXPECT_EQ(HitAt(x, 0), nullptr) << x;
    EXPECT_EQ(HitAt(x, 30), nullptr) << x;
  }
  EXPECT_EQ(HitAt(0, 0), nullptr);
  EXPECT_EQ(HitAt(15, 0), nullptr);
}

TEST_F(MovedColliderTest, NewLayerOfAStillColliderCountsFromTheNextStep) {
  // A ball asleep on a floor; the floor moves to a layer that ignores the ball's and lets it go
  // at the very next step, then back, which catches the ball again.
  Physics::IgnoreLayerCollision(LayerMask::Passenger, LayerMask::Default);
  GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10}, LayerMask::Road);
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  auto* rb = ball.GetComponent<Rigidbody>();
  world.RunSeconds(3.0f);
  ASSERT_TRUE(rb->IsSleeping());

  floor.layer = LayerMask::Passenger;
  world.RunFrames(1);
  EXPECT_LT(rb->velocity().y, -0.1f);  // one step of free fall
  world.RunFrames(30);
  EXPECT_LT(ball.transform().position().y, 0.0f);

  ball.transform().SetPosition({0, 3, 0});
  rb->SetVelocity(glm::vec3(0));
  floor.layer = LayerMask::Road;
  world.RunSeconds(2.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(MovedColliderTest, CollidersSharingAnObjectAllFollowItAsTheyComeAndGo) {
  // Three boxes on one object, side by side along z.
  GameObject& go = GameObject::Create("row");
  BoxCollider* boxes[3];
  for (int i = 0; i < 3; ++i) {
    boxes[i] = &go.AddComponent<BoxCollider>(glm::vec3(1));
    boxes[i]->SetCenter({0, 0, 4.0f * float(i)});
  }
  auto expectAt = [&](float x, std::initializer_list<bool> present) {
    int i = 0;
    for (bool p : present) {
      EXPECT_EQ(HitAt(x, 4.0f * float(i)), p ? boxes[i] : nullptr) << "box " << i << " at x " << x;
      ++i;
    }
  };
  world.RunFrames(1);
  boxes[1]->SetEnabled(false);
  go.transform().SetPosition({5, 0, 0});
  world.RunFrames(1);
  expectAt(5, {true, false, true});
  boxes[0]->SetEnabled(false);
  boxes[1]->SetEnabled(true);
  go.transform().SetPosition({10, 0, 0});
  world.RunFrames(1);
  expectAt(10, {false, true, true});
  boxes[0]->SetEnabled(true);
  world.RunFrames(1);
  go.transform().SetPosition({15, 0, 0});
  world.RunFrames(1);
  expectAt(15, {true, true, true});
  expectAt(10, {false, false, false});
}

TEST_F(MovedColliderTest, StaticColliderReparentedUnderABodyRidesWithIt) {
  GameObject& car = GameObject::Create("car");
  car.AddComponent<Rigidbody>().SetKinematic(true);
  car.AddComponent<BoxCollider>(glm::vec3(1));
  GameObject& crate = Box("crate", {0, 0, 5}, glm::vec3(1));
  world.RunFrames(1);
  ASSERT_EQ(HitAt(0, 5), crate.GetComponent<BoxCollider>());
  EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);

  crate.transform().SetParent(&car.transform());
  world.RunFrames(1);
  EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), car.GetComponent<Rigidbody>());
  car.GetComponent<Rigidbody>()->MovePosition({20, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(HitAt(20, 5), crate.GetComponent<BoxCollider>());
  EXPECT_EQ(HitAt(0, 5), nullptr);
}

// Bodies write their poses back every step; a part moved against its body by game code after
// that (a door swinging, a ramp let down) must still be found where it went, on a moving
// kinematic body and on a dynamic one alike.
TEST_F(MovedColliderTest, APartMovedOnAMovingBodyIsFoundWhereItWent) {
  Physics::SetGravity(glm::vec3(0.0f));
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    GameObject& car = GameObject::Create("car");
    car.transform().SetPosition({0, 0, 40});
    auto& rb = car.AddComponent<Rigidbody>(1.0f);
    rb.SetKinematic(kinematic);
    car.AddComponent<BoxCollider>(glm::vec3(1));
    GameObject& ramp = GameObject::Create("ramp", &car.transform());
    ramp.transform().SetLocalPosition({0, 0, 3});
    ramp.AddComponent<BoxCollider>(glm::vec3(1));
    world.RunFrames(1);
    for (int i = 1; i <= 3; ++i) {
      if (kinematic) rb.MovePosition({2.0f * i, 0, 40});
      else rb.SetVelocity({60, 0, 0});  // about a metre a step
      world.RunFrames(1);
    }
    float x = car.transform().position().x;
    ASSERT_GT(x, 2.0f);
    EXPECT_EQ(HitAt(x, 43), ramp.GetComponent<BoxCollider>());
    ramp.transform().SetLocalPosition({0, 0, 6});
    if (!kinematic) rb.SetVelocity(glm::vec3(0.0f));
    world.RunFrames(1);
    x = car.transform().position().x;
    EXPECT_EQ(HitAt(x, 46), ramp.GetComponent<BoxCollider>());
    EXPECT_EQ(HitAt(x, 43), nullptr);
    DestroyImmediate(car);
  }
}

}  // namespace
