/*
 * Checks lane geometry, graph validation and signal timing as plain calculations, with no world
 * and no cars. Lanes are built by hand or by the kit's Ring, and Finish is called before a length,
 * a point or the nearest lane is asked for.
 */
#include <gtest/gtest.h>

#include "TrafficKit.h"

namespace {

using traffic::SignalState;

TEST(LaneGraph, PointsAlongAPolylineAndNearestPoint) {
  traffic::LaneGraph g;
  traffic::LaneGraph::Lane l;
  l.points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
  g.lanes = {l};
  g.Finish();
  EXPECT_FLOAT_EQ(g.Length(0), 20.0f);
  glm::vec3 dir;
  // 15 m is the whole first leg of 10 m plus 5 m of the second: (5, 0, 10), heading along +X.
  glm::vec3 p = g.PointAt(0, 15.0f, &dir);
  EXPECT_NEAR(p.x, 5.0f, 1e-4);
  EXPECT_NEAR(p.z, 10.0f, 1e-4);
  EXPECT_NEAR(dir.x, 1.0f, 1e-4);
  // Beyond either end the lane is clamped.
  EXPECT_NEAR(g.PointAt(0, -3.0f).z, 0.0f, 1e-4);
  EXPECT_NEAR(g.PointAt(0, 99.0f).x, 10.0f, 1e-4);

  int lane = -1;
  float s = 0, d = 0;
  ASSERT_TRUE(g.Nearest({1.0f, 0, 4.0f}, lane, s, &d));
  EXPECT_EQ(lane, 0);
  EXPECT_NEAR(s, 4.0f, 1e-4);
  EXPECT_NEAR(d, 1.0f, 1e-4);
}

TEST(LaneGraph, ValidateNamesTheBrokenPiece) {
  traffic::LaneGraph g = traffictest::Ring(50);
  g.Finish();
  EXPECT_EQ(g.Validate(), "");
  // The ring has lanes 0 to 3 only, so successor 7 leads nowhere.
  g.lanes[2].next = {7};
  EXPECT_NE(g.Validate().find("lane 2"), std::string::npos);
  g = traffictest::Ring(50);
  g.lanes[1].signal = 0;  // no signals exist
  EXPECT_NE(g.Validate().find("signal 0"), std::string::npos);
  g = traffictest::Ring(50);
  g.lanes[0].points.pop_back();
  EXPECT_NE(g.Validate().find("two points"), std::string::npos);
}

TEST(SignalState, TwoPhasesTakeTurnsWithYellowAndAllRed) {
  traffic::LaneGraph::Junction j;
  j.green = 10;
  j.yellow = 3;
  j.allRed = 2;  // cycle 30 s
  struct Case {
    float time;
    SignalState phase0, phase1;
  } cases[] = {
      {0.0f, SignalState::Green, SignalState::Red},    {9.9f, SignalState::Green, SignalState::Red},
      {10.0f, SignalState::Yellow, SignalState::Red},  {13.5f, SignalState::Red, SignalState::Red},
      {15.0f, SignalState::Red, SignalState::Green},   {25.5f, SignalState::Red, SignalState::Yellow},
      {29.0f, SignalState::Red, SignalState::Red},     {30.0f, SignalState::Green, SignalState::Red},
      {-1.0f, SignalState::Red, SignalState::Red},
  };
  // Phase 1 follows phase 0 by half a cycle, 10 + 3 + 2 = 15 s. Times before zero wrap round: -1 s
  // reads as 29 s, in the last all-red.
  for (const auto& c : cases) {
    EXPECT_EQ(traffic::SignalStateAt(j, 0, c.time), c.phase0) << "t=" << c.time;
    EXPECT_EQ(traffic::SignalStateAt(j, 1, c.time), c.phase1) << "t=" << c.time;
  }
  // An offset of half a cycle makes time 0 the start of phase 1's green.
  j.offset = 15.0f;
  EXPECT_EQ(traffic::SignalStateAt(j, 1, 0.0f), SignalState::Green);
}

}  // namespace
