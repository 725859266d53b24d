#include <gtest/gtest.h>

#include "game/autopilot/RouteTracker.h"

namespace {

// Down +Z for 100 m, left along +X for 100 m, and back down −Z: a U whose legs are 100 m apart.
game::RouteTracker UTurn() {
  game::RouteTracker t;
  t.SetPoints({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, {0, 25, 0, 0}, 36, 1.8f);
  return t;
}

TEST(RouteTracker, FollowsTheMinibusAlongTheLineAndLooksAhead) {
  game::RouteTracker t = UTurn();
  EXPECT_FLOAT_EQ(t.length(), 300.0f);
  EXPECT_NEAR(t.Update({1.5f, 0, 40}), 40.0f, 1e-3f);
  t.Update({1.5f, 0, 90});
  EXPECT_NEAR(t.Update({20, 0, 101}), 120.0f, 1e-3f);
  glm::vec3 ahead = t.PointAt(t.progress() + 30);
  EXPECT_NEAR(ahead.x, 50.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 100.0f, 1e-3f);
  EXPECT_EQ(t.PointAt(1000), glm::vec3(100, 0, 0));
  EXPECT_EQ(t.PointAt(-5), glm::vec3(0, 0, 0));
}

// A later part of the route close by (the other leg of a narrow U) does not pull the position
// there; a minibus put far from where it was is found again along the whole line; a point beside
// the road ahead is found at its place along the line.
TEST(RouteTracker, NeverJumpsToALaterLegButRejoinsAfterAMoveAndLocatesPointsAhead) {
  game::RouteTracker narrow;
  narrow.SetPoints({{0, 0, 0}, {0, 0, 100}, {30, 0, 100}, {30, 0, 0}}, {}, 36, 1.8f);
  narrow.Update({0, 0, 10});
  // Nearer to the far leg than to its own, yet only the search window ahead counts.
  EXPECT_NEAR(narrow.Update({16, 0, 12}), 12.0f, 1e-3f);

  game::RouteTracker t = UTurn();
  t.Update({0, 0, 10});
  EXPECT_NEAR(t.Update({101, 0, 50}), 250.0f, 1e-3f) << "moved onto the last leg";
  t = UTurn();
  t.Update({0, 0, 10});
  float along, offset;
  ASSERT_TRUE(t.Locate({4, 0, 55}, 90, 9, along, offset));
  EXPECT_NEAR(along, 55.0f, 1e-3f);
  EXPECT_NEAR(offset, 4.0f, 1e-3f);
  EXPECT_FALSE(t.Locate({30, 0, 55}, 90, 9, along, offset)) << "too far from the line";
}

// Corners slow the drive by their sharpness and by the designers' hints; straight points do not.
TEST(RouteTracker, CornersCarryTheirSpeed) {
  game::RouteTracker t = UTurn();
  ASSERT_EQ(t.corners().size(), 2u);
  EXPECT_FLOAT_EQ(t.corners()[0].at, 100.0f);
  EXPECT_FLOAT_EQ(t.corners()[0].speed, 25.0f) << "the hint is slower than the 90° turn allows";
  EXPECT_FLOAT_EQ(t.corners()[1].at, 200.0f);
  EXPECT_LT(t.corners()[1].speed, 36.0f);
  EXPECT_FLOAT_EQ(game::RouteTracker::CornerSpeed(2, 50, 50, 1.8f, 36), 36.0f);
  float sharp = game::RouteTracker::CornerSpeed(90, 6, 6, 1.8f, 36);
  float gentle = game::RouteTracker::CornerSpeed(30, 40, 40, 1.8f, 36);
  EXPECT_LT(sharp, gentle);
  EXPECT_GE(sharp, 10.0f);
}

}  // namespace
