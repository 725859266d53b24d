#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/testing/TestWorld.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics;
using namespace physicstest;
using engine::testing::TestWorld;

namespace {

class RaycastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    road = &Box("road", {0, -0.5f, 0}, {20, 1, 20}, LayerMask::Road);          // top at 0
    building = &Box("building", {0, 4, 0}, {2, 2, 2}, LayerMask::Building);  // top at 5
    zone = &Box("zone", {0, 8, 0}, {2, 2, 2}, LayerMask::Default, true);     // 7 … 9
  }
  TestWorld world;
  GameObject* road = nullptr;
  GameObject* building = nullptr;
  GameObject* zone = nullptr;
  const glm::vec3 above{0, 20, 0};
  const glm::vec3 down{0, -1, 0};
};

TEST_F(RaycastTest, LayerMasksChooseWhatIsHit) {
  // No frame has run yet: new colliders are seen at once.
  struct Case {
    int mask;
    GameObject* expected;
    float y;
  };
  const Case cases[] = {
      {LayerMask::GetMask({"Road", "Ground"}), road, 0.0f},
      {LayerMask::GetMask({"Building"}), building, 5.0f},
      {Physics::kDefaultRaycastLayers, building, 5.0f},
      {LayerMask::GetMask({"Passenger"}), nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(above, down, 100.0f, c.mask, hit);
    ASSERT_EQ(got, c.expected != nullptr) << c.mask;
    if (!got) continue;
    EXPECT_EQ(&hit.collider->gameObject(), c.expected);
    EXPECT_NEAR(hit.point.y, c.y, 1e-3f);
    EXPECT_NEAR(hit.distance, 20.0f - c.y, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  }
  EXPECT_FALSE(Physics::Raycast(above, down, 14.0f, LayerMask::GetMask({"Building"})));  // too short
  EXPECT_TRUE(Physics::Raycast(above, down, 15.5f, LayerMask::GetMask({"Building"})));
  EXPECT_FALSE(Physics::Raycast(above, glm::vec3(0.0f), 100.0f));  // no direction, no hit
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAsked) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(above, down, 100.0f, Physics::AllLayers, hit));
  EXPECT_EQ(&hit.collider->gameObject(), building);
  ASSERT_TRUE(Physics::Raycast(above, down, 100.0f, Physics::AllLayers, hit, QueryTriggerInteraction::Collide));
  EXPECT_EQ(&hit.collider->gameObject(), zone);
  Physics::SetQueriesHitTriggers(true);
  ASSERT_TRUE(Physics::Raycast(above, down, 100.0f, Physics::AllLayers, hit));
  EXPECT_EQ(&hit.collider->gameObject(), zone);
  ASSERT_TRUE(Physics::Raycast(above, down, 100.0f, Physics::AllLayers, hit, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(&hit.collider->gameObject(), building);
}

TEST_F(RaycastTest, RaycastAllListsHitsNearestFirst) {
  auto hits = Physics::RaycastAll(above, down, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(&hits[0].collider->gameObject(), zone);
  EXPECT_EQ(&hits[1].collider->gameObject(), building);
  EXPECT_EQ(&hits[2].collider->gameObject(), road);
  EXPECT_NEAR(hits[2].distance, 20.0f, 1e-3f);
}

TEST_F(RaycastTest, IgnoreRaycastLayerAndMovedColliders) {
  building->layer = LayerMask::IgnoreRaycast;
  world.RunFrames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(above, down, 100.0f, Physics::kDefaultRaycastLayers, hit));
  EXPECT_EQ(&hit.collider->gameObject(), road);
  building->layer = LayerMask::Building;
  // A static collider moved by game code is found where it now is.
  building->transform().SetPosition({6, 4, 0});
  world.RunFrames(1);
  EXPECT_FALSE(Physics::Raycast(above, down, 100.0f, LayerMask::GetMask({"Building"})));
  EXPECT_TRUE(Physics::Raycast({6, 20, 0}, down, 100.0f, LayerMask::GetMask({"Building"})));
}

TEST_F(RaycastTest, StaticMeshColliderIsHit) {
  // A ramp quad of two triangles, 10 × 10, rising 5 over its length, scaled twice as long.
  std::vector<glm::vec3> v = {{-5, 10, -5}, {5, 10, -5}, {5, 15, 5}, {-5, 15, 5}};
  std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 3};
  GameObject& ramp = GameObject::Create("ramp");
  ramp.layer = LayerMask::Ground;
  ramp.transform().SetPosition({30, 0, 0});
  ramp.transform().SetLocalScale({1, 1, 2});
  auto& mesh = ramp.AddComponent<MeshCollider>(v, idx);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({30, 50, 0}, down, 100.0f, LayerMask::GetMask({"Ground"}), hit));
  EXPECT_EQ(hit.collider, &mesh);
  EXPECT_NEAR(hit.point.y, 12.5f, 1e-3f);
  EXPECT_NEAR(hit.distance, 37.5f, 1e-3f);
  // Rise 5 over 20 (scaled) metres: the normal leans back against +Z and faces the ray.
  glm::vec3 expected = glm::normalize(glm::vec3(0, 20, -5));
  EXPECT_NEAR(hit.normal.y, expected.y, 1e-3f);
  EXPECT_NEAR(hit.normal.z, expected.z, 1e-3f);
  // From below the same mesh is hit too, facing down.
  ASSERT_TRUE(Physics::Raycast({30, 1, 0}, {0, 1, 0}, 100.0f, LayerMask::GetMask({"Ground"}), hit));
  EXPECT_LT(hit.normal.y, 0.0f);

  // A bad mesh is refused and the good one stays.
  Log::SetCapture(true);
  EXPECT_FALSE(mesh.SetMesh(v, {0, 1, 7}));
  EXPECT_FALSE(mesh.SetMesh(v, {0, 1}));
  EXPECT_NE(Log::Captured().find("past the last vertex"), std::string::npos);
  Log::SetCapture(false);
  EXPECT_TRUE(Physics::Raycast({30, 50, 0}, down, 100.0f, LayerMask::GetMask({"Ground"})));
}

TEST_F(RaycastTest, EachColliderOfABodyKeepsItsOwnLayer) {
  GameObject& car = GameObject::Create("car");
  car.transform().SetPosition({-8, 2, 0});
  car.AddComponent<Rigidbody>().SetKinematic(true);
  car.AddComponent<BoxCollider>(glm::vec3(2, 1, 4));
  GameObject& roof = GameObject::Create("roof", &car.transform());
  roof.layer = LayerMask::Player;
  roof.transform().SetLocalPosition({0, 1, 0});
  roof.AddComponent<BoxCollider>(glm::vec3(2, 1, 4));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-8, 20, 0}, down, 100.0f, LayerMask::GetMask({"Player"}), hit));
  EXPECT_EQ(&hit.collider->gameObject(), &roof);
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
  EXPECT_EQ(hit.rigidbody(), car.GetComponent<Rigidbody>());
  ASSERT_TRUE(Physics::Raycast({-8, 20, 0}, down, 100.0f, LayerMask::GetMask({"Default"}), hit));
  EXPECT_EQ(&hit.collider->gameObject(), &car);  // under the roof, which this mask does not see
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST_F(RaycastTest, RaycastBodiesSeesOnlyBodiesAndLooksThroughTheRest) {
  // Along +x at y = 4: the building (x -1 … 1), a kinematic car, then a ball that falls nowhere
  // (no gravity) and a second, farther ball on another layer.
  Physics::SetGravity(glm::vec3(0.0f));
  GameObject& car = GameObject::Create("car");
  car.transform().SetPosition({4, 4, 0});
  car.AddComponent<Rigidbody>().SetKinematic(true);
  car.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
  GameObject& near = Ball("near", {8, 4, 0});
  GameObject& far = Ball("far", {12, 4, 0});
  far.layer = LayerMask::Passenger;
  const glm::vec3 from{-5, 4, 0}, east{1, 0, 0};

  RaycastHit hit;
  ASSERT_TRUE(Physics::RaycastBodies(from, east, 50.0f, Physics::AllLayers, hit, false));
  EXPECT_EQ(&hit.collider->gameObject(), &near);
  EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  ASSERT_TRUE(Physics::RaycastBodies(from, east, 50.0f, LayerMask::GetMask({"Passenger"}), hit, false));
  EXPECT_EQ(&hit.collider->gameObject(), &far);
  EXPECT_FALSE(Physics::RaycastBodies(from, east, 12.0f, Physics::AllLayers, hit, false));  // short of the ball
  EXPECT_FALSE(Physics::RaycastBodies(from, -east, 50.0f, Physics::AllLayers, hit, false));
  // With kinematic bodies too, the car is the first; the plain ray stops at the building first.
  ASSERT_TRUE(Physics::RaycastBodies(from, east, 50.0f, Physics::AllLayers, hit, true));
  EXPECT_EQ(&hit.collider->gameObject(), &car);
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(from, east, 50.0f, Physics::AllLayers, hit));
  EXPECT_EQ(&hit.collider->gameObject(), building);

  // Still found after the balls moved in a step.
  near.transform().SetPosition({9, 4, 0});
  world.RunFrames(1);
  ASSERT_TRUE(Physics::RaycastBodies(from, east, 50.0f, Physics::AllLayers, hit, false));
  EXPECT_NEAR(hit.distance, 13.5f, 1e-3f);
}

// A layer that only bodies use is searched body by body; a static collider put on it later, and
// taken away again, must be seen and forgotten like any other.
TEST_F(RaycastTest, RaysOnLayersOnlyBodiesUseStillSeeStaticCollidersAddedThere) {
  GameObject& car = GameObject::Create("car");
  car.layer = LayerMask::Traffic;
  car.transform().SetPosition({10, 4, 0});
  car.AddComponent<Rigidbody>().SetKinematic(true);
  car.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
  const glm::vec3 from{-5, 4, 0}, east{1, 0, 0};
  const int traffic = LayerMask::GetMask({"Traffic"});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(from, east, 50.0f, traffic, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &car);
  EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);

  GameObject& cone = Box("cone", {5, 4, 0}, {1, 1, 1}, LayerMask::Traffic);
  ASSERT_TRUE(Physics::Raycast(from, east, 50.0f, traffic, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &cone);
  world.RunFrames(1);
  cone.layer = LayerMask::Default;  // re-layered: rebuilt in the next step
  world.RunFrames(1);
  ASSERT_TRUE(Physics::Raycast(from, east, 50.0f, traffic, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &car);
  cone.layer = LayerMask::Traffic;
  world.RunFrames(1);
  ASSERT_TRUE(Physics::Raycast(from, east, 50.0f, traffic, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &cone);
  Destroy(cone);
  world.RunFrames(1);
  ASSERT_TRUE(Physics::Raycast(from, east, 50.0f, traffic, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &car);
}

TEST(LayerMaskTest, NamesAndNumbers) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Road"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Traffic"), 14);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(13), "Player");
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_EQ(LayerMask::GetMask({"Road", "Ground", "Nope"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::GetMask({"Road", "Ground", "CityCollider", "Building"}), 0xF00);
}

}  // namespace
