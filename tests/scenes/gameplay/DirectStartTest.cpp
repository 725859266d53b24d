#include <string>

#include "SceneKit.h"
#include "engine/Log.h"
#include "scenes/gameplay/DirectStart.h"

namespace scenetest {
namespace {

using DirectStart = SceneFixture;

// --route N on a new installation: the route, its mode and the first drive's hints, and the save
// a new player starts with (first vehicle and its parts, route 1 open).
TEST_F(DirectStart, ANewInstallationGetsANewPlayersSaveAndTheRoute) {
  const struct {
    int route;
    int mode;
    bool tutorial;
  } cases[] = {{1, 1, true}, {7, 1, false}, {100, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("route " + std::to_string(c.route));
    game::Prefs::SetUUID("NEW");
    game::Files::Delete(game::GameManager::kSaveFile);
    Boot();
    game::PlayRun::In(engine::World::Get().context()).SetStartRoute(c.route);
    auto choice = scenes::DirectStart::Prepare();
    ASSERT_TRUE(choice);
    ASSERT_TRUE(choice->route);
    EXPECT_EQ(choice->route->id, c.route);
    EXPECT_EQ(choice->playMode, c.mode);
    EXPECT_EQ(choice->tutorial, c.tutorial);
    EXPECT_EQ(choice->carId, 1);
    EXPECT_NE(game::Prefs::UUID(), "NEW");
    auto save = Save();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->user.openLevel, 1);
    EXPECT_EQ(save->user.money, 0.0f);
    EXPECT_EQ(save->user.inventory, (std::vector<int>{1000, 1001, 1002, 1003}));
  }
}

// A returning player keeps their save and drives their current vehicle; no route, or one the
// catalog lacks, chooses nothing. (The lobby's choice winning is the gameplay scene's test.)
TEST_F(DirectStart, KeepsAnExistingSaveAndChoosesNothingWithoutAKnownRoute) {
  Boot();
  WriteSave(777, 9, 3);
  game::Prefs::SetCurrentCarID(3);
  game::PlayRun::In(engine::World::Get().context()).SetStartRoute(4);
  auto choice = scenes::DirectStart::Prepare();
  ASSERT_TRUE(choice);
  EXPECT_EQ(Save()->user.money, 777.0f);
  EXPECT_EQ(choice->carId, 3);

  game::PlayRun::In(engine::World::Get().context()).SetStartRoute(0);
  EXPECT_FALSE(scenes::DirectStart::Prepare());

  engine::Log::SetCapture(true);
  game::PlayRun::In(engine::World::Get().context()).SetStartRoute(42);
  EXPECT_FALSE(scenes::DirectStart::Prepare());
  EXPECT_NE(engine::Log::Captured().find("no route 42"), std::string::npos);
  engine::Log::SetCapture(false);
}

}  // namespace
}  // namespace scenetest
