#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TrafficKit.h"
#include "engine/testing/TestWorld.h"
#include "traffic/TrafficNeighbours.h"
#include "traffic/TrafficVehicle.h"

namespace {

using traffic::TrafficVehicle;

// A car's object destroyed from outside the traffic (a scene unloading, a script) leaves the
// street at once; the traffic steps on with the others and tops up to its count again.
TEST(TrafficCars, ACarDestroyedFromOutsideIsDroppedAndReplaced) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(traffictest::Ring(300), {150, 0, 150});
  s.manager->Init(s.player->transform(), 4);
  ASSERT_EQ(s.manager->activeVehicles().size(), 4u);
  TrafficVehicle* gone = s.manager->activeVehicles()[1];
  TrafficVehicle* kept = s.manager->activeVehicles()[2];
  float keptAt = kept->distance();
  engine::DestroyImmediate(gone->gameObject());
  world.RunFrames(1);
  auto cars = s.manager->activeVehicles();
  EXPECT_EQ(std::count(cars.begin(), cars.end(), gone), 0);
  EXPECT_NE(kept->distance(), keptAt) << "the others drive on";
  world.RunSeconds(1.5f);
  EXPECT_EQ(s.manager->activeVehicles().size(), 4u);
}

// The cars' handles outlive the traffic until the end of the frame that destroys it; read then,
// they say the car is off the street instead of reading freed state.
TEST(TrafficCars, AHandleReadAfterTheTrafficIsGoneSaysOffTheStreet) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(traffictest::Ring(100), {-500, 0, -500});
  TrafficVehicle* car = s.manager->AddVehicle(0, 10.0f);
  ASSERT_NE(car, nullptr);
  world.RunFrames(10);
  ASSERT_EQ(car->lane(), 0);
  ASSERT_GT(car->speed(), 0.0f);
  engine::DestroyImmediate(s.manager->gameObject());
  EXPECT_EQ(car->lane(), -1);
  EXPECT_EQ(car->speed(), 0.0f);
  EXPECT_EQ(car->blocker(), TrafficVehicle::Blocker::None);
  EXPECT_GT(car->length(), 3.0f) << "its size is its own";
  world.RunFrames(1);
}

// Each car's neighbours are the others within reach (the reach itself included), and the lists
// agree both ways.
TEST(TrafficNeighbours, PairsWithinReachBothWays) {
  auto at = [](float x, float z) { return traffic::CarView{{x, z}, {0, 1}, 4.4f, 1.8f, true}; };
  std::vector<traffic::CarView> views = {at(0, 0), at(0, 10), at(0, 30), at(100, 0), at(6, 8)};
  traffic::TrafficNeighbours n;
  n.Find(views, 10.0f);
  ASSERT_EQ(n.size(), views.size());
  auto of = [&n](size_t i) {
    auto span = n.Of(i);
    std::vector<uint32_t> v(span.begin(), span.end());
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(of(0), (std::vector<uint32_t>{1, 4}));  // 10 m and exactly 10 m away
  EXPECT_EQ(of(1), (std::vector<uint32_t>{0, 4}));
  EXPECT_TRUE(of(2).empty());
  EXPECT_TRUE(of(3).empty());
  EXPECT_EQ(of(4), (std::vector<uint32_t>{0, 1}));
  // A second search refills the lists: fewer cars, nobody near.
  views.resize(3);
  n.Find(views, 5.0f);
  ASSERT_EQ(n.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(of(i).empty());
}

}  // namespace
