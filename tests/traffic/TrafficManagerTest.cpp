#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "TrafficKit.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/TestWorld.h"
#include "physics/BoxCollider.h"
#include "physics/Collision.h"
#include "physics/LayerMask.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"
#include "traffic/TrafficVehicle.h"

namespace {

using traffic::TrafficVehicle;

TEST(TrafficManager, CarsFollowTheirLanesRoundTheRing) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(traffictest::Ring(100), {-500, 0, -500});
  TrafficVehicle* car = s.manager->AddVehicle(0, 10.0f);
  ASSERT_NE(car, nullptr);
  const traffic::LaneGraph& g = s.network->graph();
  int lanesSeen = 1, lastLane = 0;
  for (int i = 0; i < 60 * 40; ++i) {
    world.RunFrames(1);
    if (car->lane() != lastLane) {
      EXPECT_EQ(car->lane(), (lastLane + 1) % 4) << "a car takes the next lane of its lane";
      lastLane = car->lane();
      ++lanesSeen;
    }
    int lane;
    float dist, off;
    g.Nearest(car->transform().position(), lane, dist, &off);
    ASSERT_LT(off, 0.05f) << "the body stays on the lane";
  }
  // 40 s at up to 40 km/h (11.1 m/s) round a 400 m ring: more than one lap.
  EXPECT_GE(lanesSeen, 5);
  EXPECT_NEAR(car->speed(), 40.0f / 3.6f, 0.01f);
  // The body faces where it drives.
  glm::vec3 dir;
  g.PointAt(car->lane(), car->distance(), &dir);
  EXPECT_GT(glm::dot(car->transform().forward(), dir), 0.99f);
}

TEST(TrafficManager, StopsAtRedAndGoesOnGreen) {
  engine::testing::TestWorld world;
  // Phase 0 is red for the first 20 s (offset half a cycle), then green.
  auto s = traffictest::Make(traffictest::StraightWithLight(80, 18, 1, 1, 20), {-500, 0, -500});
  TrafficVehicle* car = s.manager->AddVehicle(0, 5.0f);
  ASSERT_NE(car, nullptr);
  world.RunSeconds(15.0f);
  EXPECT_EQ(s.network->StateOf(0), traffic::SignalState::Red);
  EXPECT_EQ(car->lane(), 0);
  EXPECT_LT(car->speed(), 0.01f);
  float front = car->distance() + car->length() * 0.5f;
  EXPECT_LT(front, 80.0f) << "stopped before the line";
  EXPECT_GT(front, 80.0f - 5.0f) << "stopped close to the line";
  EXPECT_EQ(car->blocker(), TrafficVehicle::Blocker::Signal);
  world.RunSeconds(8.0f);
  EXPECT_EQ(s.network->StateOf(0), traffic::SignalState::Green);
  EXPECT_EQ(car->lane(), 1) << "drove on across the junction";
}

TEST(TrafficManager, KeepsItsDistanceBehindACarAndThePlayer) {
  engine::testing::TestWorld world;
  for (bool behindPlayer : {false, true}) {
    SCOPED_TRACE(behindPlayer ? "player ahead" : "car ahead");
    // The light stays red for 500 s, so a car ahead waits at it.
    auto s = traffictest::Make(traffictest::StraightWithLight(120, 500, 1, 1, 502), {-500, 0, -500});
    float obstacleBack = 0;
    TrafficVehicle* ahead = nullptr;
    if (behindPlayer) {
      s.player->transform().SetPosition({0.3f, 0, 60});
      s.manager->Init(s.player->transform(), 0);
      obstacleBack = 60 - s.manager->playerHalfLength;
    } else {
      ahead = s.manager->AddVehicle(0, 100.0f);
      ASSERT_NE(ahead, nullptr);
    }
    TrafficVehicle* car = s.manager->AddVehicle(0, 10.0f);
    ASSERT_NE(car, nullptr);
    world.RunSeconds(14.0f);
    if (ahead) {
      EXPECT_LT(ahead->speed(), 0.05f);
      obstacleBack = ahead->distance() - ahead->length() * 0.5f;
    }
    float gap = obstacleBack - (car->distance() + car->length() * 0.5f);
    EXPECT_LT(car->speed(), 0.05f);
    EXPECT_GE(gap, s.manager->stopGap - 0.3f);
    EXPECT_LT(gap, s.manager->stopGap + 1.5f);
    EXPECT_EQ(car->blocker(), behindPlayer ? TrafficVehicle::Blocker::Player : TrafficVehicle::Blocker::Car);
    if (behindPlayer) {
      // The player in the other lane blocks nobody.
      s.player->transform().SetPosition({-3.5f, 0, 60});
      world.RunSeconds(6.0f);
      EXPECT_GT(car->distance(), 60.0f);
    }
    engine::Destroy(s.manager->gameObject());
    engine::Destroy(s.network->gameObject());
    world.RunFrames(1);
  }
}

TEST(TrafficManager, SpawnsOutOfSightAndRemovesByDistance) {
  engine::testing::TestWorld world;
  // A long two-way street, 2 km: enough room on both sides of the player.
  traffic::LaneGraph g;
  traffic::LaneGraph::Lane north, south;
  north.points = {{1.75f, 0, -1000}, {1.75f, 0, 1000}};
  north.next = {1};
  south.points = {{-1.75f, 0, 1000}, {-1.75f, 0, -1000}};
  south.next = {0};
  g.lanes = {north, south};
  auto s = traffictest::Make(g, {0, 0, 0});
  // A camera at the player looking north: nothing may appear in front of it.
  engine::GameObject& camGo = engine::GameObject::Create("Camera");
  camGo.tag = "MainCamera";
  camGo.transform().SetPosition({0, 2, 0});
  auto& cam = camGo.AddComponent<engine::Camera>();
  cam.farClipPlane = 400;
  s.manager->spawnGap = 5;

  s.manager->Init(s.player->transform(), 10);
  auto cars = s.manager->activeVehicles();
  ASSERT_EQ(cars.size(), 10u);
  for (auto* v : cars) {
    float d = glm::length(glm::vec2(v->position().x, v->position().z));
    EXPECT_GE(d, s.manager->spawnMinDistance * 0.6f - 0.01f);
    EXPECT_LE(d, s.manager->spawnMaxDistance + 0.01f);
    EXPECT_LT(v->position().z, 0.0f) << "spawned behind the camera, never in its view";
  }
  // The player jumps 600 m south: every old car is now far away and is replaced near the player.
  s.player->transform().SetPosition({0, 0, -600});
  camGo.transform().SetPosition({0, 2, -600});
  world.RunSeconds(8.0f);
  cars = s.manager->activeVehicles();
  EXPECT_EQ(cars.size(), 10u);
  for (auto* v : cars) EXPECT_LE(glm::length(glm::vec2(v->position().x, v->position().z + 600)), s.manager->despawnDistance);
}

TEST(TrafficManager, SwitchLightsReachesEveryCarAndLaterOnes) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(traffictest::Ring(300), {150, 0, 150});
  s.manager->Init(s.player->transform(), 6);
  auto lampsOn = [](TrafficVehicle* v) { return v->lamps() && v->lamps()->activeSelf() && v->headLight()->activeSelf(); };
  for (auto* v : s.manager->activeVehicles()) EXPECT_FALSE(lampsOn(v));
  s.manager->SwitchLights(true);
  for (auto* v : s.manager->activeVehicles()) EXPECT_TRUE(lampsOn(v));
  TrafficVehicle* late = s.manager->AddVehicle(2, 50);
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(lampsOn(late));
  s.manager->SwitchLights(false);
  for (auto* v : s.manager->activeVehicles()) EXPECT_FALSE(lampsOn(v));
}

// Records the collisions its object hears.
class Crash : public engine::Component {
 public:
  int hits = 0;
  int traffic = 0;

 protected:
  void OnCollisionEnter(const physics::Collision& c) override {
    ++hits;
    if (c.collider && c.collider->gameObject().layer == physics::LayerMask::Traffic) ++traffic;
  }
};

TEST(TrafficManager, APlayerDrivingIntoACarHearsTheCrash) {
  engine::testing::TestWorld world;
  // The car waits at a red light, so the player knows where to find it.
  auto s = traffictest::Make(traffictest::StraightWithLight(120, 500, 1, 1, 502), {-500, 0, -500});
  TrafficVehicle* car = s.manager->AddVehicle(0, 100.0f);
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->gameObject().layer, physics::LayerMask::Traffic);
  auto* rb = car->GetComponent<physics::Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_TRUE(rb->isKinematic());
  world.RunSeconds(5.0f);
  ASSERT_LT(car->speed(), 0.01f);
  // A dynamic body on the Player layer comes from the side at speed.
  engine::GameObject& bus = engine::GameObject::Create("Bus");
  bus.layer = physics::LayerMask::Player;
  bus.transform().SetPosition({-15, 1.0f, car->position().z});
  bus.AddComponent<physics::BoxCollider>(glm::vec3(2, 2, 5));
  auto& busBody = bus.AddComponent<physics::Rigidbody>(1600.0f);
  busBody.SetUseGravity(false);
  auto& crash = bus.AddComponent<Crash>();
  world.RunFrames(1);
  busBody.SetVelocity({15, 0, 0});
  world.RunSeconds(2.0f);
  EXPECT_GE(crash.traffic, 1);
}

TEST(TrafficManager, NeverCrossesARedLightThatTurnedWhileItApproached) {
  // Green for the first `green` seconds, then 3 s of yellow and 20 s of red (the other phase's
  // turn): the change comes when the car is at different distances from the line.
  for (float green : {2.0f, 3.5f, 4.2f, 5.0f, 6.3f}) {
    SCOPED_TRACE("green for " + std::to_string(green) + " s");
    engine::testing::TestWorld world;
    auto s = traffictest::Make(traffictest::StraightWithLight(80, green, 3, 20 - green, 0), {-500, 0, -500});
    TrafficVehicle* car = s.manager->AddVehicle(0, 5.0f);
    ASSERT_NE(car, nullptr);
    bool stoppedAtRed = false;
    for (int i = 0; i < 60 * 12; ++i) {
      bool red = s.network->StateOf(0) == traffic::SignalState::Red;
      bool before = car->lane() == 0 && car->distance() + car->length() * 0.5f < 80.0f;
      world.RunFrames(1);
      bool after = car->lane() == 0 && car->distance() + car->length() * 0.5f < 80.0f;
      ASSERT_FALSE(red && before && !after) << "crossed the line at red";
      stoppedAtRed = stoppedAtRed || (red && after && car->speed() < 0.01f);
    }
    if (car->lane() == 0) {
      EXPECT_TRUE(stoppedAtRed);
      EXPECT_EQ(car->blocker(), TrafficVehicle::Blocker::Signal);
      EXPECT_GT(car->distance() + car->length() * 0.5f, 80.0f - 5.0f) << "stopped close to the line";
    }
  }
}

// A dynamic body on the Passenger layer, standing like a person, that records what hits it.
struct Person {
  engine::GameObject* go = nullptr;
  Crash* crash = nullptr;
  static Person At(glm::vec3 p) {
    Person person;
    person.go = &engine::GameObject::Create("Person");
    person.go->layer = physics::LayerMask::Passenger;
    person.go->transform().SetPosition(p);
    person.go->AddComponent<physics::BoxCollider>(glm::vec3(0.5f, 1.8f, 0.5f), glm::vec3(0, 0.9f, 0));
    person.go->AddComponent<physics::Rigidbody>(70.0f).SetUseGravity(false);
    person.crash = &person.go->AddComponent<Crash>();
    return person;
  }
};

TEST(TrafficManager, StopsShortOfAPersonWhoStepsIntoTheLaneAtAnyMoment) {
  // Bodies are looked for a few times a second: whenever in that rhythm the person steps out,
  // the car stops as short of them as ever.
  std::vector<float> gaps;
  for (int phase = 0; phase < 6; ++phase) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    engine::testing::TestWorld world;
    // The player stands by the road: bodies are only looked for near the player.
    auto s = traffictest::Make(traffictest::StraightWithLight(400, 500, 1, 1, 0), {-20, 0, 60});
    s.manager->Init(s.player->transform(), 0);
    TrafficVehicle* car = s.manager->AddVehicle(0, 10.0f);
    ASSERT_NE(car, nullptr);
    Person person = Person::At({-6, 0, 0});
    world.RunSeconds(3.0f);
    world.RunFrames(phase);
    ASSERT_GT(car->speed(), 10.0f);
    float front = car->distance() + car->length() * 0.5f;
    person.go->transform().SetPosition({0, 0, front + 24.0f});
    world.RunSeconds(5.0f);
    EXPECT_LT(car->speed(), 0.01f);
    EXPECT_EQ(car->blocker(), TrafficVehicle::Blocker::Body);
    EXPECT_EQ(person.crash->traffic, 0) << "the car ran into the person";
    float gap = person.go->transform().position().z - 0.25f - (car->distance() + car->length() * 0.5f);
    EXPECT_GT(gap, 1.0f);
    gaps.push_back(gap);
  }
  auto [lo, hi] = std::minmax_element(gaps.begin(), gaps.end());
  EXPECT_LT(*hi - *lo, 0.2f) << "where it stops depends on when it last looked";
}

TEST(TrafficManager, SeesACarPutDownAheadAtOnce) {
  for (int phase = 0; phase < 6; ++phase) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    engine::testing::TestWorld world;
    auto s = traffictest::Make(traffictest::StraightWithLight(400, 500, 1, 1, 0), {-500, 0, -500});
    TrafficVehicle* car = s.manager->AddVehicle(0, 10.0f);
    ASSERT_NE(car, nullptr);
    world.RunSeconds(3.0f);
    world.RunFrames(phase);
    ASSERT_EQ(car->blocker(), TrafficVehicle::Blocker::None);
    TrafficVehicle* ahead = s.manager->AddVehicle(0, car->distance() + 14.0f);
    ASSERT_NE(ahead, nullptr);
    world.RunFrames(1);
    EXPECT_EQ(car->blocker(), TrafficVehicle::Blocker::Car);
  }
}

TEST(TrafficManager, AFastCarFromFarBehindStopsBehindAWaitingOne) {
  for (float limit : {40.0f, 70.0f, 120.0f}) {
    SCOPED_TRACE(std::to_string(limit) + " km/h");
    engine::testing::TestWorld world;
    auto s = traffictest::Make(traffictest::StraightWithLight(400, 500, 1, 1, 502), {-500, 0, -500});
    traffic::LaneGraph g = s.network->graph();
    g.lanes[0].speedLimit = limit;
    s.network->SetGraph(g);
    TrafficVehicle* ahead = s.manager->AddVehicle(0, 380.0f);
    TrafficVehicle* car = s.manager->AddVehicle(0, 10.0f);
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(car, nullptr);
    float closest = 1e9f;
    for (int i = 0; i < 60 * 60 && !(car->speed() < 0.01f && car->distance() > 300.0f); ++i) {
      world.RunFrames(1);
      closest = std::min(closest, ahead->distance() - ahead->length() * 0.5f - (car->distance() + car->length() * 0.5f));
    }
    EXPECT_LT(car->speed(), 0.01f);
    EXPECT_EQ(car->blocker(), TrafficVehicle::Blocker::Car);
    EXPECT_GE(closest, s.manager->stopGap - 0.3f);
    EXPECT_LT(closest, s.manager->stopGap + 1.5f);
  }
}

}  // namespace

namespace {
// Whether a ray straight down onto the car, on the Traffic layer, meets it.
bool RayMeets(TrafficVehicle& car) {
  physics::RaycastHit hit;
  return physics::Physics::Raycast(car.position() + glm::vec3(0, 10, 0), {0, -1, 0}, 20.0f,
                                   1 << physics::LayerMask::Traffic, hit) &&
         &hit.collider->gameObject() == &car.gameObject();
}
}  // namespace

TEST(TrafficManager, FarCarsOutOfSightDriveWithoutABodyAndGetItBackNearOrSeen) {
  engine::testing::TestWorld world;
  // The player 100 to 206 m from every point of the ring: too far for a body, too near to be
  // taken off the street.
  const glm::vec3 away{-100, 0, 50};
  auto s = traffictest::Make(traffictest::Ring(100), away);
  s.manager->Init(s.player->transform(), 0);
  TrafficVehicle* car = s.manager->AddVehicle(0, 10.0f);
  ASSERT_NE(car, nullptr);
  auto* rb = car->GetComponent<physics::Rigidbody>();
  ASSERT_NE(rb, nullptr);
  world.RunFrames(1);
  EXPECT_FALSE(rb->enabled());
  EXPECT_EQ(s.manager->solidCount(), 0);
  EXPECT_FALSE(RayMeets(*car)) << "neither a body nor a collider left standing as static geometry";
  // It still drives its lane.
  float before = car->distance();
  world.RunSeconds(2.0f);
  EXPECT_GT(car->distance(), before + 15.0f);
  int lane;
  float dist, off;
  s.network->graph().Nearest(car->transform().position(), lane, dist, &off);
  EXPECT_LT(off, 0.05f);

  // The player comes near: within a few steps it has its body where it drives.
  s.player->transform().SetPosition(car->position() + glm::vec3(30, 0, 0));
  world.RunFrames(7);
  EXPECT_TRUE(rb->enabled());
  EXPECT_TRUE(RayMeets(*car));
  // Farther off it loses it again, unless the main camera sees it within twice the reach.
  auto moveOff = [&](float metres) {
    s.player->transform().SetPosition(car->position() + glm::vec3(metres, 0, 0));
    world.RunFrames(7);
  };
  moveOff(90.0f);
  EXPECT_FALSE(RayMeets(*car));
  engine::GameObject& camGo = engine::GameObject::Create("Camera");
  camGo.tag = "MainCamera";
  camGo.transform().SetPosition({50, 5, -150});  // looking along +Z at the whole ring
  camGo.AddComponent<engine::Camera>().farClipPlane = 500;
  moveOff(90.0f);
  EXPECT_TRUE(RayMeets(*car)) << "seen, and near enough for the rays round the player to reach it soon";
  // Seen far down the street, beyond any ray of the player's: no body.
  moveOff((s.manager->solidDistance + s.manager->solidKeepMargin) * 2.0f + 10.0f);
  EXPECT_FALSE(RayMeets(*car));
  moveOff(90.0f);
  camGo.transform().SetPosition({50, 5, 400});  // the ring behind it
  world.RunFrames(7);
  EXPECT_FALSE(RayMeets(*car));
  EXPECT_EQ(s.manager->solidCount(), 0);
}
