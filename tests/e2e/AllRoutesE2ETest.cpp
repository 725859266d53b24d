/*
 * Plays every route from a fresh start to its end under the autopilot, as a separate gtest case
 * per route number, then checks the success count and the saved progress.
 */
#include <string>

#include "DriveKit.h"

namespace e2etest {
namespace {

class EveryRoute : public ::testing::TestWithParam<int> {};

// Every career route can be finished with its target met on a new player's bus.
TEST_P(EveryRoute, AutopilotFinishesWithTheTargetMet) {
  DriveRun run(GetParam());
  ASSERT_TRUE(run.Start()) << "route " << GetParam() << " did not start";
  ASSERT_TRUE(run.PlayToEnd(1500.0f)) << "route " << GetParam() << " did not end within 1500 s of game time: "
                                       << run.Describe();
  EXPECT_EQ(game::PlayRun::In(engine::World::Get().context()).DrivesSucceeded(), 1)
      << "route " << GetParam() << " ended without its target: " << run.Describe();
  auto save = run.Save();
  ASSERT_TRUE(save);
  // Finishing route 14 opens 15; finishing 15 leaves it at 15, the last.
  EXPECT_EQ(save->user.openLevel, GetParam() < 15 ? GetParam() + 1 : 15);
}

// Range leaves out its end, so 16 gives routes 1 to 15.
INSTANTIATE_TEST_SUITE_P(Career, EveryRoute, ::testing::Range(1, 16),
                         [](const auto& info) { return "Route" + std::to_string(info.param); });

}  // namespace
}  // namespace e2etest
