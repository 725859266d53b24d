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
    game::Pool::Reset();
    game::Prefs::SetUUID("NEW");
    game::Files::Delete(game::GameManager::kSaveFile);
    Boot();
    game::PlayRun::SetStartRoute(c.route);
    ASSERT_TRUE(scenes::DirectStart::Prepare());
    ASSERT_TRUE(game::Pool::RouteToPlay);
    EXPECT_EQ(game::Pool::RouteToPlay->id, c.route);
    EXPECT_EQ(game::Pool::PlayMode, c.mode);
    EXPECT_EQ(game::Pool::IsTutorial, c.tutorial);
    EXPECT_EQ(game::Pool::CurrentCarID, 1);
    EXPECT_NE(game::Prefs::UUID(), "NEW");
    auto save = Save();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->user.openLevel, 1);
    EXPECT_EQ(save->user.money, 0.0f);
    EXPECT_EQ(save->user.inventory, (std::vector<int>{1000, 1001, 1002, 1003}));
  }
}

// A returning player keeps their save; the lobby's choice and a route the catalog lacks start
// nothing from the command line.
TEST_F(DirectStart, KeepsAnExistingSaveAndLeavesOtherChoicesAlone) {
  game::Database& db = Boot();
  WriteSave(777, 9, 3);
  game::Prefs::SetCurrentCarID(3);
  game::PlayRun::SetStartRoute(4);
  ASSERT_TRUE(scenes::DirectStart::Prepare());
  EXPECT_EQ(Save()->user.money, 777.0f);
  EXPECT_EQ(game::Pool::CurrentCarID, 3);

  game::Pool::RouteToPlay = db.routeById.Find(2);
  EXPECT_FALSE(scenes::DirectStart::Prepare());
  EXPECT_EQ(game::Pool::RouteToPlay->id, 2);

  game::Pool::RouteToPlay = nullptr;
  game::PlayRun::SetStartRoute(0);
  EXPECT_FALSE(scenes::DirectStart::Prepare());
  EXPECT_EQ(game::Pool::RouteToPlay, nullptr);

  engine::Log::SetCapture(true);
  game::PlayRun::SetStartRoute(42);
  EXPECT_FALSE(scenes::DirectStart::Prepare());
  EXPECT_NE(engine::Log::Captured().find("no route 42"), std::string::npos);
  engine::Log::SetCapture(false);
  EXPECT_EQ(game::Pool::RouteToPlay, nullptr);
}

}  // namespace
}  // namespace scenetest
