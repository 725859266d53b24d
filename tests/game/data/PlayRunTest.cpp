#include "game/data/PlayRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Application.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"

namespace {

using game::PlayRun;

// Each world counts its own drives (a test never inherits the last one's), and a run asked for a
// number of drives quits once it is reached: with 0 when every drive met its target, 3 otherwise.
TEST(PlayRunTest, EachWorldCountsItsOwnDrivesAndQuitsWhenAsked) {
  struct Case {
    int quitAfter;
    std::vector<bool> targetsMet;
    bool quits;
    int code;
  };
  const Case cases[] = {
      {0, {true, false, true}, false, 0},  // play on for ever
      {2, {true}, false, 0},
      {2, {true, true}, true, 0},
      {2, {true, false}, true, 3},
      {1, {false}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "quit after " << c.quitAfter << ", drives " << c.targetsMet.size());
    engine::testing::TestWorld world;
    PlayRun& run = PlayRun::In(engine::World::Get().context());
    EXPECT_EQ(run.DrivesEnded(), 0);
    EXPECT_FALSE(run.Autopilot());
    EXPECT_EQ(run.StartRoute(), 0);
    run.SetAutopilot(true);
    run.SetStartRoute(3);
    run.SetQuitAfterDrives(c.quitAfter);
    int met = 0;
    for (bool targetMet : c.targetsMet) {
      run.DriveEnded(targetMet);
      met += targetMet;
    }
    EXPECT_EQ(run.DrivesEnded(), static_cast<int>(c.targetsMet.size()));
    EXPECT_EQ(run.DrivesSucceeded(), met);
    EXPECT_EQ(engine::Application::quitRequested(), c.quits);
    if (c.quits) {
      EXPECT_EQ(engine::Application::exitCode(), c.code);
    }
  }
}

}  // namespace
