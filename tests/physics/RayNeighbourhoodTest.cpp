#include <gtest/gtest.h>

#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/testing/TestWorld.h"
#include "physics/Physics.h"
#include "physics/RayNeighbourhood.h"
#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics;
using namespace physicstest;
using engine::testing::TestWorld;

namespace {

// A block of town: boxes on the camera's layers and on others, a trigger, parked and moving
// bodies, and a vehicle whose own parts (one a loose collider under it) must be looked through.
class RayNeighbourhoodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics::SetGravity(glm::vec3(0.0f));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-30.0f, 30.0f), size(0.3f, 6.0f);
    const int layers[] = {LayerMask::Building, LayerMask::CityCollider, LayerMask::Road, LayerMask::Passenger};
    std::uniform_real_distribution<float> turn(-3.1f, 3.1f);
    for (int i = 0; i < 200; ++i) {
      GameObject& b =
          Box("b" + std::to_string(i), {at(rng), size(rng), at(rng)}, {size(rng), size(rng), size(rng)}, layers[i % 4]);
      // Every third one turned about a slanted axis, so the boxes are not all lined up with the world.
      if (i % 3 == 0) b.transform().SetRotation(glm::angleAxis(turn(rng), glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f))));
    }
    Box("zone", {0, 2, 6}, {6, 4, 2}, LayerMask::Building, true);
    for (int i = 0; i < 6; ++i) {
      GameObject& car = GameObject::Create("car" + std::to_string(i));
      car.layer = LayerMask::Traffic;
      car.transform().SetPosition({at(rng), 0.8f, at(rng)});
      car.AddComponent<Rigidbody>().SetKinematic(i % 2 == 0);
      car.AddComponent<BoxCollider>(glm::vec3(1.8f, 1.6f, 4.4f));
      cars.push_back(&car);
    }
    bus = &GameObject::Create("bus");
    bus->layer = LayerMask::Traffic;
    bus->transform().SetPosition({0, 1.5f, 0});
    GameObject& mirror = GameObject::Create("mirror", &bus->transform());
    mirror.layer = LayerMask::Building;
    mirror.transform().SetLocalPosition({1.4f, 0.5f, -2.0f});
    mirror.AddComponent<BoxCollider>(glm::vec3(0.4f, 0.4f, 0.4f));
    bus->AddComponent<BoxCollider>(glm::vec3(2.4f, 3.0f, 9.0f));
    world.RunFrames(1);
  }

  // What the whole-world search finds, first hit not under `ignoreUnder`.
  static bool Reference(glm::vec3 from, glm::vec3 dir, float length, int mask, const Transform* ignoreUnder,
                        RaycastHit& out) {
    for (const RaycastHit& h : Physics::RaycastAll(from, dir, length, mask, QueryTriggerInteraction::Ignore)) {
      if (ignoreUnder && h.collider->transform().IsChildOf(*ignoreUnder)) continue;
      out = h;
      return true;
    }
    return false;
  }

  TestWorld world;
  std::vector<GameObject*> cars;
  GameObject* bus = nullptr;
  const int camera = LayerMask::GetMask({"Building", "CityCollider", "Traffic"});
};

TEST_F(RayNeighbourhoodTest, FindsWhatTheWholeWorldSearchFinds) {
  RayNeighbourhood near(12.0f);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), length(0.5f, 18.0f);
  const int masks[] = {camera, LayerMask::GetMask({"Road", "Passenger"}), Physics::AllLayers};
  glm::vec3 place{0, 3, 0};
  int hits = 0;
  for (int i = 0; i < 600; ++i) {
    // Wandering about like a camera behind a vehicle, now and then moved far at once.
    place += glm::vec3(unit(rng), 0.1f * unit(rng), unit(rng)) * (i % 50 == 0 ? 30.0f : 1.5f);
    place = glm::clamp(place, glm::vec3(-35, 0.5f, -35), glm::vec3(35, 8, 35));
    glm::vec3 dir(unit(rng), 0.5f * unit(rng), unit(rng));
    float len = length(rng);
    int mask = masks[(i / 100) % 3];
    const Transform* ignore = i % 3 == 0 ? &bus->transform() : nullptr;
    if (i % 40 == 20) {
      // The traffic moves on between rays.
      for (GameObject* car : cars) car->GetComponent<Rigidbody>()->MovePosition(car->transform().position() + glm::vec3(2, 0, 1));
      world.RunFrames(1);
    }
    RaycastHit want, got;
    bool expected = Reference(place, dir, len, mask, ignore, want);
    ASSERT_EQ(near.Raycast(place, dir, len, mask, got, ignore), expected) << "ray " << i;
    if (!expected) continue;
    ++hits;
    EXPECT_EQ(got.collider, want.collider) << "ray " << i;
    // Bullet's convex cast stops within a centimetre short of a box's face; the slab test the
    // neighbourhood meets boxes with is exact.
    EXPECT_NEAR(got.distance, want.distance, 0.015f) << "ray " << i;
    EXPECT_NEAR(glm::distance(got.point, want.point), 0.0f, 0.015f) << "ray " << i;
    EXPECT_GE(got.distance, want.distance - 1e-3f) << "ray " << i << ": never nearer than the face";
  }
  EXPECT_GT(hits, 100) << hits;  // the town is dense enough for the comparison to mean something
  EXPECT_LT(near.gatherings(), 300) << near.gatherings();  // and most rays were answered from the gathered list
}

TEST_F(RayNeighbourhoodTest, SeesStaticCollidersThatCameMovedOrWentSinceItGathered) {
  RayNeighbourhood near(12.0f);
  const glm::vec3 from{-30, 20, -30}, east{1, 0, 0};  // above the town: nothing in the way
  RaycastHit hit;
  EXPECT_FALSE(near.Raycast(from, east, 10.0f, camera, hit));
  EXPECT_FALSE(near.Raycast(from, east, 9.0f, camera, hit));
  EXPECT_EQ(near.gatherings(), 1);

  GameObject& sign = Box("sign", {-25, 20, -30}, {1, 1, 1}, LayerMask::CityCollider);
  ASSERT_TRUE(near.Raycast(from, east, 10.0f, camera, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &sign);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  sign.transform().SetPosition({-22, 20, -30});
  world.RunFrames(1);
  ASSERT_TRUE(near.Raycast(from, east, 10.0f, camera, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  // One that stood far outside the gathered box, moved into the ray's way.
  GameObject& lamp = Box("lamp", {60, 20, 60}, {1, 1, 1}, LayerMask::CityCollider);
  EXPECT_NEAR((near.Raycast(from, east, 10.0f, camera, hit), hit.distance), 7.5f, 1e-3f);
  lamp.transform().SetPosition({-27, 20, -30});
  world.RunFrames(1);
  ASSERT_TRUE(near.Raycast(from, east, 10.0f, camera, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &lamp);

  // Something changing on a layer the rays do not look at leaves the list as it is.
  int before = near.gatherings();
  Box("kerb", {-28, 20, -31}, {1, 1, 1}, LayerMask::Road);
  EXPECT_TRUE(near.Raycast(from, east, 10.0f, camera, hit));
  EXPECT_EQ(near.gatherings(), before);

  DestroyImmediate(sign);
  DestroyImmediate(lamp);
  EXPECT_FALSE(near.Raycast(from, east, 10.0f, camera, hit));
  // A ray far outside the gathered box gathers again.
  before = near.gatherings();
  EXPECT_FALSE(near.Raycast({30, 20, 30}, east, 5.0f, camera, hit));
  EXPECT_EQ(near.gatherings(), before + 1);
}

}  // namespace
