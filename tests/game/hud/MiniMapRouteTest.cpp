#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "game/gameplay/RouteWaypoints.h"
#include "game/hud/MiniMapRoute.h"

namespace {

// A route out along a winding street and back along it 3 m to the side, as share-taxi routes
// often run, so the nearest waypoint is often on the other leg and ties are common.
std::vector<game::RouteWaypoints::Waypoint> OutAndBack(int perLeg) {
  std::vector<game::RouteWaypoints::Waypoint> out;
  auto at = [](int i) { return glm::vec3(i * 12.0f, 0.5f * (i % 3), 40.0f * std::sin(i * 0.15f)); };
  for (int i = 0; i < perLeg; ++i) out.push_back({at(i), 0});
  for (int i = perLeg - 1; i >= 0; --i) out.push_back({at(i) + glm::vec3(0, 0, 3), 0});
  return out;
}

// The kept answer is the whole route's nearest waypoint (the first of equally near ones) however
// the minibus moves: creeping on, jumping far along or back, and after the waypoints changed
// under what was kept.
TEST(MiniMapRoute, NearestIsTheWholeRoutesNearestHoweverTheBusMoves) {
  game::RouteWaypoints route;
  route.editWaypoints().assign(OutAndBack(70));
  game::MiniMapRoute kept;
  auto check = [&](glm::vec3 bus) {
    kept.Take(route.waypoints());
    ASSERT_EQ(kept.Nearest(route.waypoints(), bus), route.Nearest(bus)) << bus.x << ", " << bus.z;
  };
  const auto& w = route.waypoints();
  // Along the route a metre at a time, and on each waypoint (ties between the legs).
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    check(w[i].position);
    for (float t = 0.1f; t < 1.0f; t += 0.3f) check(glm::mix(w[i].position, w[i + 1].position, t));
  }
  // Far along, far back, off the route and far off the city.
  std::mt19937 random(8);
  std::uniform_real_distribution<float> x(-100, 950), z(-80, 80);
  for (int i = 0; i < 300; ++i) check({x(random), 0, z(random)});
  check({5000, 0, 5000});
  check(w[3].position);

  // Waypoints changed after the answer and bounds were kept: one moved far off, one added at the
  // bus, all of them replaced.
  glm::vec3 bus = w[10].position + glm::vec3(0, 0, 1);
  check(bus);
  route.editWaypoints().set(10, {{2000, 0, 2000}, 0});
  route.editWaypoints().set(11, {{2000, 0, 2000}, 0});
  check(bus);
  route.editWaypoints().push_back({bus, 0});
  check(bus);
  route.editWaypoints() = {{{0, 0, 0}, 0}, {{-500, 0, 0}, 0}};
  check({-450, 0, 0});
  route.editWaypoints().clear();
  kept.Take(route.waypoints());
  EXPECT_EQ(kept.Nearest(route.waypoints(), bus), -1);
}

// A list's version moves with every change and is never that of another list's contents.
TEST(MiniMapRoute, EveryChangeGivesTheWaypointsANewVersion) {
  game::RouteWaypoints::List a, b;
  EXPECT_NE(a.version(), b.version());
  game::RouteWaypoints::List::Version seen = a.version();
  auto moved = [&] {
    bool changed = a.version() != seen && a.version() != b.version();
    seen = a.version();
    return changed;
  };
  a.push_back({{1, 0, 0}, 0});
  EXPECT_TRUE(moved());
  a.set(0, {{2, 0, 0}, 0});
  EXPECT_TRUE(moved());
  a = {{{3, 0, 0}, 0}};
  EXPECT_TRUE(moved());
  a.assign({});
  EXPECT_TRUE(moved());
  a.clear();
  EXPECT_TRUE(moved());
  game::RouteWaypoints::List copy = a;
  EXPECT_EQ(copy.version(), a.version()) << "a copy holds the same waypoints";
}

}  // namespace
