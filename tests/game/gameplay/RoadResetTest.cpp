/*
 * Tests RoadReset with plain calls and no game world. Watch is fed a steady pedal, speed and frame
 * time until the offer to put a stuck bus back appears, and the offer has to last until the bus
 * drives off or Done clears it. PlaceOnRoute is static and needs none of that state: it turns a
 * place into a pose on the nearest stretch of a waypoint list.
 */
#include <gtest/gtest.h>

#include "game/gameplay/RoadReset.h"

using game::RoadReset;
using game::RouteWaypoints;

namespace {
constexpr float kDt = 1.0f / 60.0f;

void Hold(RoadReset& r, float seconds, float throttle, float speed, bool canDrive = true) {
  for (float t = 0; t < seconds - 1e-4f; t += kDt) r.Watch(throttle, speed, canDrive, kDt);
}

RouteWaypoints::List Route(std::initializer_list<RouteWaypoints::Waypoint> points) {
  RouteWaypoints::List list;
  list = points;
  return list;
}
}  // namespace

TEST(RoadReset, OfferedAfterFourSecondsOfThrottleWithoutProgress) {
  struct Case {
    const char* what;
    float throttle, speed;
    bool canDrive;
    bool offered;
  } cases[] = {
      {"pushing against a pole", 1.0f, 0.3f, true, true},
      {"half throttle, wheels spinning in place", 0.5f, 0.0f, true, true},
      {"reversing into a wall counts by the speed's size", 1.0f, -0.5f, true, true},
      {"creeping along at walking pace is progress", 1.0f, 3.0f, true, false},
      {"waiting at a stop without the pedal", 0.0f, 0.0f, true, false},
      {"a foot resting on the pedal", 0.1f, 0.0f, true, false},
      {"engine off, neutral or handbrake on: not stuck", 1.0f, 0.0f, false, false},
  };
  for (const Case& c : cases) {
    RoadReset r;
    // 3.9 s and then 0.2 s more bracket the four-second limit without depending on the exact frame
    // at which it falls.
    Hold(r, 3.9f, c.throttle, c.speed, c.canDrive);
    EXPECT_FALSE(r.offered()) << c.what << ": not before four seconds";
    Hold(r, 0.2f, c.throttle, c.speed, c.canDrive);
    EXPECT_EQ(r.offered(), c.offered) << c.what;
  }
}

TEST(RoadReset, TheWaitStartsAgainOnProgressAndTheOfferStaysUntilTheBusIsFree) {
  RoadReset r;
  Hold(r, 3.0f, 1.0f, 0.0f);
  Hold(r, 0.5f, 1.0f, 2.0f);  // it budged
  Hold(r, 3.0f, 1.0f, 0.0f);
  EXPECT_FALSE(r.offered()) << "three and three seconds are not four in a row";
  Hold(r, 1.1f, 1.0f, 0.0f);
  ASSERT_TRUE(r.offered());
  Hold(r, 5.0f, 0.0f, 0.0f);
  EXPECT_TRUE(r.offered()) << "letting go of the pedal to read the offer keeps it";
  // Speed 2 was enough to restart the wait above, yet speed 3 does not withdraw an offer already
  // made; a single frame at 6 does.
  Hold(r, 1.0f, 1.0f, 3.0f);
  EXPECT_TRUE(r.offered()) << "rocking free at walking pace is not yet free";
  Hold(r, kDt, 1.0f, 6.0f);
  EXPECT_FALSE(r.offered()) << "driving off takes it away";
  Hold(r, 4.1f, 1.0f, 0.0f);
  ASSERT_TRUE(r.offered());
  r.Done();
  EXPECT_FALSE(r.offered());
  EXPECT_EQ(r.stuckFor(), 0.0f);
  r.Watch(1.0f, 0.0f, true, 0.0f);
  r.Watch(1.0f, NAN, true, kDt);
  EXPECT_FALSE(r.offered());
}

// Yaw is in degrees, 0 facing +z and 90 facing +x. The corner case is a tie: from (44, -1) both
// stretches clamp to (40, 0), sqrt(17) away, and the yaw of 90 shows that the first one keeps it.
// The halfway case needs the share of the stretch measured on the ground: counting the 0.5 rise
// would move x from 20 to about 20.003, outside the tolerance.
TEST(RoadReset, PutsTheBusOnTheNearestPointOfTheRouteFacingAlongIt) {
  // An L: east along z = 0 to x = 40, then north (+z) to z = 40; then back west along z = 40.
  RouteWaypoints::List route = Route({{{0, 0, 0}}, {{40, 0, 0}}, {{40, 0, 40}}, {{0, 0.5f, 40}}});
  struct Case {
    const char* what;
    glm::vec3 from;
    glm::vec3 at;
    float yaw;
  } cases[] = {
      {"beside the first stretch, off the kerb", {10, 0.3f, -4}, {10, 0, 0}, 90},
      {"wedged on the corner's outside, nearer the first stretch", {44, 0, -1}, {40, 0, 0}, 90},
      {"just past the corner, beside the second", {43, 0, 6}, {40, 0, 6}, 0},
      {"halfway back, the height follows the line", {20, 0, 37}, {20, 0.25f, 40}, -90},
      {"behind the start: its first point", {-10, 0, 0}, {0, 0, 0}, 90},
      {"beyond the end: its last point", {-5, 0, 45}, {0, 0.5f, 40}, -90},
  };
  for (const Case& c : cases) {
    RoadReset::Pose pose;
    ASSERT_TRUE(RoadReset::PlaceOnRoute(route, false, c.from, pose)) << c.what;
    EXPECT_NEAR(pose.position.x, c.at.x, 1e-4f) << c.what;
    EXPECT_NEAR(pose.position.y, c.at.y, 1e-4f) << c.what;
    EXPECT_NEAR(pose.position.z, c.at.z, 1e-4f) << c.what;
    EXPECT_NEAR(pose.yaw, c.yaw, 1e-3f) << c.what;
  }
  // On a route that runs round, the closing stretch counts too: here going south.
  RoadReset::Pose pose;
  ASSERT_TRUE(RoadReset::PlaceOnRoute(route, true, {-3, 0, 20}, pose));
  EXPECT_NEAR(pose.position.x, 0, 1e-4f);
  EXPECT_NEAR(pose.position.z, 20, 1e-4f);
  // Due south can come out as 180 or -180, hence the absolute value.
  EXPECT_NEAR(std::fabs(pose.yaw), 180, 1e-3f);
  // On the ground the two open ends are equally far, sqrt(9 + 400) or about 20.2, and the start is
  // the one expected.
  ASSERT_TRUE(RoadReset::PlaceOnRoute(route, false, {-3, 0, 20}, pose));
  EXPECT_NEAR(pose.position.z, 0, 1e-4f) << "without the loop: the nearer end of a real stretch";

  // Doubled waypoints give no heading and are stepped over; no route, no place.
  RouteWaypoints::List doubled = Route({{{0, 0, 0}}, {{0, 0, 0}}, {{0, 0, 30}}});
  ASSERT_TRUE(RoadReset::PlaceOnRoute(doubled, false, {2, 0, 10}, pose));
  EXPECT_NEAR(pose.yaw, 0, 1e-3f);
  EXPECT_FALSE(RoadReset::PlaceOnRoute(Route({{{5, 0, 5}}}), false, {0, 0, 0}, pose));
  EXPECT_FALSE(RoadReset::PlaceOnRoute(Route({{{5, 0, 5}}, {{5, 0, 5}}}), false, {0, 0, 0}, pose));
}
