#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/TestWorld.h"
#include "engine/World.h"
#include "physics/Physics.h"
#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics;
using namespace physicstest;
using engine::testing::TestWorld;

namespace {

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    zone = &Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    zone->AddComponent<Recorder>();
    car = &GameObject::Create("car");
    car->transform().SetPosition({0, 0, -10});
    car->AddComponent<BoxCollider>(glm::vec3(1.0f));
    car->AddComponent<Rigidbody>().SetKinematic(true);
    car->AddComponent<Recorder>();
  }
  TestWorld world;
  GameObject* zone = nullptr;
  GameObject* car = nullptr;
};

// Each way of ending a stay inside the zone, and what each side must hear of it.
struct LeaveCase {
  const char* name;
  std::function<void(GameObject& car, GameObject& zone)> leave;
  std::vector<std::string> expected;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, EnterAndExitArriveExactlyOnce) {
  car->transform().SetPosition({0, 0, 0});
  world.RunFrames(5);
  EXPECT_EQ(Events(), (std::vector<std::string>{"zone:enter:car", "car:enter:zone"}));
  Events().clear();

  GetParam().leave(*car, *zone);
  world.RunFrames(5);
  EXPECT_EQ(Events(), GetParam().expected);
  // And nothing more comes later, whatever happens next.
  world.RunFrames(30);
  EXPECT_EQ(Events(), GetParam().expected);
}

const std::vector<std::string> kBothExit = {"zone:exit:car", "car:exit:zone"};

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"Teleported", [](GameObject& c, GameObject&) { c.transform().SetPosition({50, 0, 0}); }, kBothExit},
        LeaveCase{"DrivenOut",
                  [](GameObject& c, GameObject&) {
                    // MovePosition in steps of 1 m: out after a few frames, the same single exit.
                    for (int i = 1; i <= 5; ++i) {
                      c.GetComponent<Rigidbody>()->MovePosition({0, 0, float(i)});
                      World::Get().RunFrame(1.0f / 60.0f);
                    }
                  },
                  kBothExit},
        LeaveCase{"CarDeactivated", [](GameObject& c, GameObject&) { c.SetActive(false); }, {"zone:exit:car"}},
        LeaveCase{"CarColliderDisabled", [](GameObject& c, GameObject&) { c.GetComponent<BoxCollider>()->SetEnabled(false); },
                  kBothExit},
        LeaveCase{"CarDestroyed", [](GameObject& c, GameObject&) { Destroy(c); }, {"zone:exit:car"}},
        LeaveCase{"CarDestroyedImmediately", [](GameObject& c, GameObject&) { DestroyImmediate(c); }, {"zone:exit:car"}},
        LeaveCase{"CarBodyDisabled",
                  // The collider stays as static geometry; static things never meet static zones.
                  [](GameObject& c, GameObject&) { c.GetComponent<Rigidbody>()->SetEnabled(false); }, kBothExit},
        LeaveCase{"ZoneDestroyed", [](GameObject&, GameObject& z) { Destroy(z); }, {"car:exit:zone"}},
        LeaveCase{"ZoneDeactivated", [](GameObject&, GameObject& z) { z.SetActive(false); }, {"car:exit:zone"}},
        LeaveCase{"ZoneMovedAway", [](GameObject&, GameObject& z) { z.transform().SetPosition({0, 30, 0}); }, kBothExit},
        LeaveCase{"ZoneNoLongerTrigger", [](GameObject&, GameObject& z) { z.GetComponent<BoxCollider>()->SetTrigger(false); },
                  kBothExit}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, KinematicBodyMovedEachFrameEntersStaticZone) {
  auto* rb = car->GetComponent<Rigidbody>();
  std::vector<int> enterFrames;
  for (int frame = 0; frame < 60; ++frame) {
    rb->MovePosition({0, 0, -10 + frame * 0.25f});  // 15 m/s, through the zone and out
    world.RunFrames(1);
  }
  EXPECT_EQ(Count("zone:enter:car"), 1);
  EXPECT_EQ(Count("zone:exit:car"), 1);
  EXPECT_EQ(Count("car:enter:zone"), 1);
  EXPECT_EQ(Count("car:exit:zone"), 1);
  EXPECT_NEAR(rb->velocity().z, 15.0f, 0.01f);
}

TEST_F(TriggerTest, TransformMovesAlsoEnter) {
  for (int frame = 0; frame < 60; ++frame) {
    car->transform().SetPosition({0, 0, -10 + frame * 0.25f});
    world.RunFrames(1);
  }
  EXPECT_EQ(Events(), (std::vector<std::string>{"zone:enter:car", "car:enter:zone", "zone:exit:car", "car:exit:zone"}));
}

TEST_F(TriggerTest, BodyRestingInsideStaysInsideWhileAsleep) {
  DestroyImmediate(*car);
  Box("ground", {0, -2.5f, 0}, {20, 1, 20});
  GameObject& ball = Ball("ball", {0, 3, 0});
  world.RunSeconds(6.0f);  // falls in, comes to rest and falls asleep
  EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_EQ(Events(), (std::vector<std::string>{"zone:enter:ball"}));
  zone->transform().SetPosition({0, 20, 0});  // the zone leaves a sleeping body
  world.RunFrames(3);
  EXPECT_EQ(Events(), (std::vector<std::string>{"zone:enter:ball", "zone:exit:ball"}));
}

TEST_F(TriggerTest, EveryColliderOfABodyEntersOnItsOwn) {
  // A vehicle: the body's box on the root, the tagged collider on a child, as zones expect.
  GameObject& tagged = GameObject::Create("tagged", &car->transform());
  tagged.tag = "Player";
  tagged.transform().SetLocalPosition({0, 0, 1.5f});
  tagged.AddComponent<BoxCollider>(glm::vec3(1.0f));
  std::vector<std::string> seen;
  auto* rb = car->GetComponent<Rigidbody>();
  for (int frame = 0; frame < 80; ++frame) {
    rb->MovePosition({0, 0, -10 + frame * 0.25f});
    world.RunFrames(1);
  }
  EXPECT_EQ(Count("zone:enter:tagged"), 1);
  EXPECT_EQ(Count("zone:enter:car"), 1);
  EXPECT_EQ(Count("zone:exit:tagged"), 1);
  EXPECT_EQ(Count("zone:exit:car"), 1);
  // The body's object hears about the zone for each of its colliders, the child for its own.
  EXPECT_EQ(Count("car:enter:zone"), 2);
  // The tagged collider leads, so it enters first.
  EXPECT_EQ(Events().front(), "zone:enter:tagged");
}

TEST_F(TriggerTest, HandlersThatDestroyAndDisableDuringDeliveryAreSafe) {
  // The zone's own handler removes the car at once, the way a zone acts and goes away.
  class Remover : public Component {
   protected:
    void OnTriggerEnter(Collider& other) override {
      DestroyImmediate(other.gameObject());
      Destroy(gameObject());
    }
  };
  zone->AddComponent<Remover>();
  car->transform().SetPosition({0, 0, 0});
  world.RunFrames(5);
  EXPECT_EQ(GameObject::Find("car"), nullptr);
  EXPECT_EQ(GameObject::Find("zone"), nullptr);
  // The zone saw the car come and go; the car was gone before its own enter could be told.
  EXPECT_EQ(Count("zone:enter:car"), 1);
  EXPECT_EQ(Count("zone:exit:car"), 1);
  EXPECT_EQ(Count("car:enter:zone"), 0);
}

TEST_F(TriggerTest, WorldResetWithBodiesInsideLeavesACleanWorld) {
  car->transform().SetPosition({0, 0, 0});
  world.RunFrames(3);
  World::Get().Reset();
  Events().clear();
  // The next scene starts from nothing: no stale pairs, same behaviour.
  GameObject& z = Box("zone2", {0, 0, 0}, {4, 4, 4}, 0, true);
  z.AddComponent<Recorder>();
  GameObject& b = Ball("ball2", {0, 0, 0});
  b.GetComponent<Rigidbody>()->SetUseGravity(false);
  world.RunFrames(3);
  EXPECT_EQ(Events(), (std::vector<std::string>{"zone2:enter:ball2"}));
}

TEST_F(TriggerTest, IgnoredLayersNeverTrigger) {
  car->layer = LayerMask::Traffic;
  Physics::IgnoreLayerCollision(LayerMask::Traffic, LayerMask::Default);
  car->transform().SetPosition({0, 0, 0});
  world.RunFrames(3);
  EXPECT_TRUE(Events().empty());
  Physics::IgnoreLayerCollision(LayerMask::Traffic, LayerMask::Default, false);
  world.RunFrames(3);
  EXPECT_EQ(Count("zone:enter:car"), 1);
}

}  // namespace
