// Traffic around the player's bus in real physics scenes: the cars must never drive into it
// (a kinematic body would throw the bus out of the way), and the bus crashing into them must
// still be heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "TrafficKit.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/EngineSound.h"
#include "engine/testing/TestWorld.h"
#include "physics/BoxCollider.h"
#include "physics/Collision.h"
#include "physics/LayerMask.h"
#include "physics/Rigidbody.h"
#include "traffic/TrafficVehicle.h"

namespace {

using traffic::TrafficVehicle;

// Everything the bus hears from the traffic.
class TrafficHits : public engine::Component {
 public:
  int hits = 0;
  float lastSpeed = 0.0f;

 protected:
  void OnCollisionEnter(const physics::Collision& c) override {
    if (!c.collider || c.collider->gameObject().layer != physics::LayerMask::Traffic) return;
    ++hits;
    lastSpeed = c.relativeSpeed;
  }
};

// Holds the bus at a scripted speed along +Z: cruise, then a stop harder than any traffic car
// can brake.
class ScriptedDriver : public engine::Component {
 public:
  float cruise = 10.0f;     // m/s
  float brakeAt = 6.0f;     // s
  float deceleration = 9.5f; // m/s²
  float time = 0.0f;

 protected:
  void FixedUpdate() override {
    time += 1.0f / 60.0f;
    float v = time < brakeAt ? cruise : std::max(0.0f, cruise - deceleration * (time - brakeAt));
    GetComponent<physics::Rigidbody>()->SetVelocity({0, 0, v});
  }
};

// The player's bus: a dynamic box the size the traffic expects, on the Player layer.
physics::Rigidbody& MakeBus(engine::GameObject& bus, glm::vec3 at, float yawDegrees, float length = 5.2f) {
  bus.layer = physics::LayerMask::Player;
  bus.transform().SetPositionAndRotation(at, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
  bus.AddComponent<physics::BoxCollider>(glm::vec3(2.2f, 2.6f, length), glm::vec3(0, 1.3f, 0));
  auto& rb = bus.AddComponent<physics::Rigidbody>(3000.0f);
  rb.SetUseGravity(false);
  bus.AddComponent<TrafficHits>();
  return rb;
}

// A lane north along +Z to a junction, a right-hand turn across it (a quarter circle of radius
// 10 m, not for new cars) and a lane east beyond.
traffic::LaneGraph Junction() {
  traffic::LaneGraph g;
  traffic::LaneGraph::Lane in, turn, out;
  in.points = {{0, 0, 0}, {0, 0, 40}};
  in.next = {1};
  for (int i = 0; i <= 8; ++i) {
    float a = glm::radians(90.0f * i / 8.0f);
    turn.points.push_back({10.0f - 10.0f * std::cos(a), 0, 40.0f + 10.0f * std::sin(a)});
  }
  turn.next = {2};
  turn.spawnable = false;
  out.points = {{10, 0, 50}, {200, 0, 50}};
  g.lanes = {in, turn, out};
  return g;
}

struct StandingBusCase {
  std::string name;
  traffic::LaneGraph graph;
  glm::vec3 busAt;
  float busYaw;
  float busLength = 5.2f;
};

TEST(TrafficPlayerSafety, CarsStopShortOfAStandingBusWithoutTouchingIt) {
  const float a45 = glm::radians(45.0f);
  std::vector<StandingBusCase> cases = {
      // Its nose sticks into the lane from the side: the centre is well off the lane.
      {"across the lane", traffictest::StraightWithLight(200, 500, 1, 1, 0), {2.9f, 0, 60}, 90.0f},
      // A long bus is known by its collider, not by a typical size.
      {"long bus across the lane", traffictest::StraightWithLight(200, 500, 1, 1, 0), {4.2f, 0, 60}, 90.0f, 7.4f},
      // Waiting halfway round the turn, where a car heading north does not look yet.
      {"waiting in the junction", Junction(), {10.0f - 10.0f * std::cos(a45), 0, 40.0f + 10.0f * std::sin(a45)}, 45.0f},
      // Standing right at the far end of the turn, side on.
      {"across the junction exit", Junction(), {13.0f, 0, 50.0f}, 0.0f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestWorld world;
    auto s = traffictest::Make(c.graph, c.busAt);
    physics::Rigidbody& bus = MakeBus(*s.player, c.busAt, c.busYaw, c.busLength);
    s.manager->Init(s.player->transform(), 0);
    TrafficVehicle* car = s.manager->AddVehicle(0, 5.0f);
    ASSERT_NE(car, nullptr);
    float fastest = 0.0f;
    for (int i = 0; i < 60 * 20; ++i) {
      world.RunFrames(1);
      fastest = std::max(fastest, glm::length(bus.velocity()));
    }
    EXPECT_LT(car->speed(), 0.05f);
    EXPECT_EQ(car->blocker(), TrafficVehicle::Blocker::Player);
    EXPECT_EQ(s.player->GetComponent<TrafficHits>()->hits, 0) << "the car touched the bus";
    EXPECT_LT(fastest, 0.05f) << "the bus was pushed";
    EXPECT_LT(glm::distance(s.player->transform().position(), c.busAt), 0.01f);
    // It waited close by, not far back.
    EXPECT_LT(glm::distance(car->position(), c.busAt), 12.0f);
  }
}

struct BusStepsInCase {
  std::string name;
  float sideSpeed;  // m/s the bus comes across into the car's lane; 0: it is put there at once
  float fromX;      // where it comes from, across the lane (the car drives along x = 0)
  float ahead;      // m from the car's front to the bus's back
};

TEST(TrafficPlayerSafety, ACarStopsForTheBusComingIntoItsLaneAtAnyMomentOfItsGlances) {
  // Cars look for the bus from glances a few times a second and trust them while the bus has
  // moved less than a metre: the bus put down, swerving or creeping across in front of a car at
  // any moment of that rhythm must all stop it short of the bus.
  // Put down just far enough ahead for a stop at the hardest braking: seen a step late, it
  // would have to stop dead.
  std::vector<BusStepsInCase> cases = {{"put down", 0.0f, 0.0f, 10.6f},
                                       {"swerving across from the next lane", 4.0f, -3.5f, 18.0f},
                                       // Its side just clear of the car's path, then a little in.
                                       {"creeping across", 0.6f, -2.4f, 18.0f}};
  for (const auto& c : cases) {
    std::vector<float> gaps;
    for (int phase = 0; phase < 6; ++phase) {
      SCOPED_TRACE(c.name + ", phase " + std::to_string(phase));
      engine::testing::TestWorld world;
      auto s = traffictest::Make(traffictest::StraightWithLight(600, 500, 1, 1, 0), {-3.5f, 0, 150});
      physics::Rigidbody& bus = MakeBus(*s.player, {-3.5f, 0, 150}, 0.0f);
      s.manager->Init(s.player->transform(), 0);
      TrafficVehicle* car = s.manager->AddVehicle(0, 10.0f);
      ASSERT_NE(car, nullptr);
      world.RunSeconds(3.0f);
      world.RunFrames(phase);
      ASSERT_GT(car->speed(), 10.0f);
      float ahead = car->distance() + car->length() * 0.5f + c.ahead + 2.6f;
      s.player->transform().SetPosition({c.fromX, 0, ahead});
      float hardest = 0.0f;
      for (int i = 0; i < 60 * 8; ++i) {
        if (c.sideSpeed > 0.0f) {
          float x = s.player->transform().position().x;
          bus.SetVelocity({x < 0.0f ? c.sideSpeed : 0.0f, 0, 0});
          if (x >= 0.0f) s.player->transform().SetPosition({0.0f, 0, ahead});
        }
        float before = car->speed();
        world.RunFrames(1);
        if (before > 1.0f) hardest = std::max(hardest, before - car->speed());
      }
      EXPECT_LT(hardest, s.manager->def().maxBraking / 60.0f + 1e-3f) << "stopped dead";
      EXPECT_LT(car->speed(), 0.01f);
      EXPECT_EQ(car->blocker(), TrafficVehicle::Blocker::Player);
      EXPECT_EQ(s.player->GetComponent<TrafficHits>()->hits, 0) << "the car touched the bus";
      float gap = ahead - 2.6f - (car->distance() + car->length() * 0.5f);
      EXPECT_GE(gap, s.manager->def().stopGap - 0.3f);
      gaps.push_back(gap);
    }
    auto [lo, hi] = std::minmax_element(gaps.begin(), gaps.end());
    if (c.sideSpeed == 0.0f) {
      EXPECT_LT(*hi - *lo, 0.1f) << "where it stops depends on when it last looked";
    }
  }
}

TEST(TrafficPlayerSafety, ACarBehindTheBusStopsWhenTheBusBrakesHard) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(traffictest::StraightWithLight(600, 500, 1, 1, 0), {0, 0, 30});
  MakeBus(*s.player, {0, 0, 30}, 0.0f);
  auto& driver = s.player->AddComponent<ScriptedDriver>();
  s.manager->Init(s.player->transform(), 0);
  TrafficVehicle* car = s.manager->AddVehicle(0, 10.0f);
  ASSERT_NE(car, nullptr);
  float closest = 1e9f;
  for (int i = 0; i < 60 * 14; ++i) {
    world.RunFrames(1);
    float busBack = s.player->transform().position().z - s.manager->playerHalfLength();
    closest = std::min(closest, busBack - (car->distance() + car->length() * 0.5f));
  }
  ASSERT_GT(driver.time, driver.brakeAt + 2.0f);
  EXPECT_LT(car->speed(), 0.05f);
  EXPECT_GT(closest, 0.5f);
  EXPECT_EQ(s.player->GetComponent<TrafficHits>()->hits, 0);
}

struct SideCrashCase {
  std::string name;
  float outline;  // scale of the bus's outline as the traffic knows it
  float aim;      // m ahead of the car's middle where the bus strikes
  bool carStays;  // the car must stand (the bus is at its front) or may drive away
};

TEST(TrafficPlayerSafety, ABusDrivingIntoACarIsHeardAndNeverLaunched) {
  std::vector<SideCrashCase> cases = {
      {"into the front half", 1.0f, 1.2f, true},
      // Outline far too small: the car only knows of the bus from the crash itself.
      {"into the front half, outline unknown", 0.15f, 1.2f, true},
      // Hit behind its middle, the car drives away from the bus rather than wait for it.
      {"into the back half", 1.0f, -1.6f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestWorld world;
    // The car waits at a light that turns green after 20 s.
    traffic::TrafficManager::Def def;
    def.measurePlayer = c.outline == 1.0f;
    def.playerHalfLength *= c.outline;
    def.playerHalfWidth *= c.outline;
    auto s = traffictest::Make(traffictest::StraightWithLight(120, 18, 1, 1, 20), {-40, 0, 40}, def);
    physics::Rigidbody& bus = MakeBus(*s.player, {-40, 0, 40}, 90.0f);
    s.manager->Init(s.player->transform(), 0);
    TrafficVehicle* car = s.manager->AddVehicle(0, 100.0f);
    ASSERT_NE(car, nullptr);
    world.RunSeconds(16.5f);
    ASSERT_LT(car->speed(), 0.01f);
    // The bus comes at it from the side at 15 m/s.
    s.player->transform().SetPosition({-12, 0, car->position().z + c.aim});
    world.RunFrames(1);
    bus.SetVelocity({15, 0, 0});
    auto& hits = *s.player->GetComponent<TrafficHits>();
    ASSERT_TRUE(world.RunUntil([&] { return hits.hits > 0; }, 3.0f));
    EXPECT_NEAR(hits.lastSpeed, 15.0f, 3.0f) << "the crash carries the speed the two met at";
    // The bus then leans on the car while the light turns green.
    float fastest = 0.0f;
    float carAt = car->distance();
    for (int i = 0; i < 60 * 6; ++i) {
      bus.SetVelocity({0.3f, 0, 0});
      world.RunFrames(1);
      fastest = std::max(fastest, glm::length(bus.velocity()));
    }
    ASSERT_EQ(s.network->StateOf(0), traffic::SignalState::Green);
    if (c.carStays)
      EXPECT_LT(std::abs(car->distance() - carAt) + car->lane(), 0.05f) << "the car moved on into the bus";
    else
      EXPECT_TRUE(car->lane() != 0 || car->distance() > carAt + 2.0f) << "the car waits for a bus it could leave behind";
    EXPECT_LT(fastest, 2.0f) << "a kinematic car must not throw the bus";
  }
}

TEST(TrafficPlayerSafety, NoCarIsAddedInsideOrNextToTheBusOrAnotherCar) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(traffictest::StraightWithLight(600, 500, 1, 1, 0), {0, 0, 100});
  MakeBus(*s.player, {0, 0, 100}, 0.0f);
  s.manager->Init(s.player->transform(), 0);
  EXPECT_EQ(s.manager->AddVehicle(0, 100.0f), nullptr) << "inside the bus";
  EXPECT_EQ(s.manager->AddVehicle(0, 93.0f), nullptr) << "right behind the bus";
  TrafficVehicle* first = s.manager->AddVehicle(0, 40.0f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(s.manager->AddVehicle(0, 42.0f), nullptr) << "inside another car";
  EXPECT_NE(s.manager->AddVehicle(0, 20.0f), nullptr);
  EXPECT_EQ(s.manager->activeVehicles().size(), 2u);
}

TEST(TrafficPlayerSafety, ACarStuckBehindTheBusHonksNowAndThen) {
  engine::testing::TestWorld world;
  engine::AudioMixerGroup& street = engine::AudioMixer::Get("Street").master();
  traffic::TrafficManager::Def def;
  def.sounds = {engine::AudioClip::Create("hum", engine::AudioSynth::Tone(40.0f, 1.0f)),
                {engine::AudioClip::Create("beep", engine::AudioSynth::Tone(440.0f, 1.5f))},
                &street};
  auto s = traffictest::Make(traffictest::StraightWithLight(600, 500, 1, 1, 0), {0, 0, 60}, def);
  MakeBus(*s.player, {0, 0, 60}, 0.0f);
  s.manager->Init(s.player->transform(), 0);
  TrafficVehicle* car = s.manager->AddVehicle(0, 30.0f);
  TrafficVehicle* other = s.manager->AddVehicle(0, 200.0f);
  ASSERT_NE(car, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(car->horn() && car->engineSound());
  // The clips the game handed down, through its mixer.
  EXPECT_EQ(car->horn()->clip->name(), "beep");
  EXPECT_EQ(car->horn()->outputMixerGroup, &street);
  EXPECT_EQ(car->engineSound()->source()->outputMixerGroup, &street);

  // It stands behind the bus: patient at first, then a honk, later another.
  ASSERT_TRUE(world.RunUntil([&] { return car->speed() < 0.01f; }, 10.0f));
  // Its engine idles, lower than the hum of the car driving on in free road.
  ASSERT_GT(other->speed(), 5.0f);
  EXPECT_LT(car->engineSound()->targetPitch(), other->engineSound()->targetPitch() - 0.2f);
  EXPECT_NEAR(car->engineSound()->targetPitch(), car->engineSound()->idlePitch, 0.1f);
  world.RunSeconds(s.manager->def().honkAfter - 0.5f);
  EXPECT_EQ(car->honks(), 0);
  world.RunSeconds(1.0f);
  EXPECT_EQ(car->honks(), 1);
  EXPECT_GE(car->horn()->oneShotCount(), 1);
  world.RunSeconds(s.manager->def().honkIntervalMax + 0.5f);
  EXPECT_EQ(car->honks(), 2);
  EXPECT_EQ(other->honks(), 0) << "a car in free road never honks";

  // Once the bus is gone it drives on without honking again.
  s.player->transform().SetPosition({-40, 0, 60});
  world.RunSeconds(3.0f);
  EXPECT_GT(car->speed(), 1.0f);
  EXPECT_EQ(car->honks(), 2);
}

TEST(TrafficPlayerSafety, EveryKindOfCarHasItsOwnHorn) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(traffictest::Ring(400), {-500, 0, -500});
  std::vector<float> pitches;
  for (int i = 0; i < 4; ++i) {
    TrafficVehicle* car = s.manager->AddVehicle(i, 50.0f);
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->horn());
    pitches.push_back(car->horn()->pitch);
  }
  std::sort(pitches.begin(), pitches.end());
  EXPECT_EQ(std::unique(pitches.begin(), pitches.end()), pitches.end());
}

TEST(TrafficPlayerSafety, ASharpCornerIsTurnedOverAWheelbaseNotInOneStep) {
  engine::testing::TestWorld world;
  // The ring's corners are right angles of the lane line.
  auto s = traffictest::Make(traffictest::Ring(100, 50.0f), {-500, 0, -500});
  TrafficVehicle* car = s.manager->AddVehicle(0, 60.0f);
  ASSERT_NE(car, nullptr);
  glm::vec3 last = car->transform().forward();
  float sharpest = 0.0f, turned = 0.0f;
  for (int i = 0; i < 60 * 12; ++i) {
    world.RunFrames(1);
    glm::vec3 f = car->transform().forward();
    float step = glm::degrees(std::acos(std::clamp(glm::dot(f, last), -1.0f, 1.0f)));
    sharpest = std::max(sharpest, step);
    turned += step;
    last = f;
  }
  EXPECT_GT(turned, 170.0f) << "took at least two corners";
  // 90 degrees over 2.8 m at 50 km/h is about 8 degrees a step; all at once would be 90.
  EXPECT_LT(sharpest, 12.0f);
}

TEST(TrafficPlayerSafety, ACarPressedAgainstTheBusLeavesTheStreetInTime) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(traffictest::StraightWithLight(600, 500, 1, 1, 0), {0, 0, 60});
  MakeBus(*s.player, {0, 0, 60}, 0.0f);
  s.manager->Init(s.player->transform(), 0);
  TrafficVehicle* waiting = s.manager->AddVehicle(0, 30.0f);
  ASSERT_NE(waiting, nullptr);
  world.RunSeconds(10.0f);
  ASSERT_LT(waiting->speed(), 0.01f);
  // Keeping its distance is no jam: it waits as long as the bus stands.
  world.RunSeconds(s.manager->def().jamRetireSeen);
  ASSERT_EQ(s.manager->activeVehicles().size(), 1u);
  EXPECT_EQ(waiting->lane(), 0);

  // The bus backs into it: now the two are pressed together, and the car goes (no camera sees it).
  s.player->transform().SetPosition({0, 0, waiting->distance() + waiting->length() * 0.5f + 2.6f + 0.1f});
  world.RunSeconds(s.manager->def().jamRetireHidden - 1.0f);
  EXPECT_EQ(s.manager->activeVehicles().size(), 1u);
  world.RunSeconds(2.0f);
  EXPECT_TRUE(s.manager->activeVehicles().empty());
}

}  // namespace
