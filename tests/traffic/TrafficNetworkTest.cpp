#include <gtest/gtest.h>

#include <string>

#include "TrafficKit.h"
#include "engine/testing/TestWorld.h"

namespace {

using traffic::SignalState;

// Junctions whose lights change at awkward moments: fractions of a step, no yellow, no all-red,
// offsets that put a change right at the start.
traffic::LaneGraph OddJunctions() {
  traffic::LaneGraph g = traffictest::StraightWithLight(60, 7.3f, 2.9f, 1.7f, 0.0f);
  const float times[][4] = {{4.0f, 0.0f, 1.0f, 2.5f}, {9.9f, 3.1f, 0.0f, -4.2f}, {0.4f, 0.3f, 0.2f, 13.0f}};
  for (const auto& t : times) {
    traffic::LaneGraph::Junction j;
    j.green = t[0];
    j.yellow = t[1];
    j.allRed = t[2];
    j.offset = t[3];
    g.junctions.push_back(j);
    int index = static_cast<int>(g.junctions.size()) - 1;
    g.signals.push_back({index, 0, {0, 0, 0}, 0.0f});
    g.signals.push_back({index, 1, {0, 0, 0}, 180.0f});
  }
  return g;
}

void ExpectStatesAt(const traffic::TrafficNetwork& net, float time) {
  const traffic::LaneGraph& g = net.graph();
  for (size_t i = 0; i < g.signals.size(); ++i) {
    const auto& s = g.signals[i];
    ASSERT_EQ(net.StateOf(static_cast<int>(i)),
              traffic::SignalStateAt(g.junctions[static_cast<size_t>(s.junction)], s.phase, time))
        << "signal " << i << " at t=" << time;
  }
}

// The network only recomputes a junction when its next change is near; whatever the clock does,
// every refresh must still show what the clock says.
TEST(TrafficNetwork, EveryRefreshShowsWhatTheClockSays) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(OddJunctions(), {0, 0, 0});
  for (int step = -200; step < 60 * 120; ++step) {
    float time = static_cast<float>(step) / 60.0f;
    s.network->Refresh(time);
    ExpectStatesAt(*s.network, time);
    if (HasFatalFailure()) return;
  }
  // Turned back, held still, then far ahead in one leap.
  for (float time : {3.0f, 3.0f, 3.0f, 0.1f, 5000.25f, 5000.3f, 12.0f}) {
    s.network->Refresh(time);
    ExpectStatesAt(*s.network, time);
  }
}

TEST(TrafficNetwork, NewLightTimesShowAtOnce) {
  engine::testing::TestWorld world;
  auto s = traffictest::Make(OddJunctions(), {0, 0, 0});
  s.network->Refresh(1.0f);
  traffic::LaneGraph g = s.network->graph();
  for (auto& j : g.junctions) {
    j.green = 0.01f;
    j.yellow = 0.01f;
    j.allRed = 1000.0f;
  }
  s.network->SetGraph(g);
  s.network->Refresh(1.5f);
  for (size_t i = 0; i < g.signals.size(); ++i) EXPECT_EQ(s.network->StateOf(static_cast<int>(i)), SignalState::Red);
}

}  // namespace
