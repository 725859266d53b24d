/*
 * Loads a boot scene twice and checks that the four objects made the first time survive. The
 * registered scene builder calls BootObjects::Create, the test saves the pointers the engine
 * context gives for the four types, and after leaving and re-entering the boot scene it compares
 * them with a new lookup.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/catalog/Database.h"
#include "game/ui/AdsManager.h"
#include "game/ui/Audio2D.h"
#include "game/ui/BootObjects.h"
#include "game/ui/GlobalUI.h"

class BootObjectsTest : public UiTest {};

TEST_F(BootObjectsTest, MakesTheFourPersistentObjectsOnceAndKeepsThem) {
  engine::Context& ctx = engine::World::Get().context();
  engine::SceneRegistry::Register("UiTestBoot", [](engine::Scene&) { game::BootObjects::Create(); });
  ASSERT_TRUE(world.LoadScene("UiTestBoot"));
  world.RunFrames(1);
  auto first = game::BootObjects::Live{game::Database::In(ctx), game::GlobalUI::In(ctx), game::Audio2D::In(ctx),
                                       game::AdsManager::In(ctx)};
  ASSERT_TRUE(first.database && first.globalUI && first.audio2D && first.adsManager);
  EXPECT_FALSE(first.database->cars.empty());
  EXPECT_TRUE(first.globalUI->parts().windowLoading->activeSelf()) << "the game opens on the loading screen";

  ASSERT_TRUE(world.LoadScene("UiTestNext"));
  ASSERT_TRUE(world.LoadScene("UiTestBoot"));
  world.RunFrames(1);
  EXPECT_EQ(game::Database::In(ctx), first.database);
  EXPECT_EQ(game::GlobalUI::In(ctx), first.globalUI);
  EXPECT_EQ(game::Audio2D::In(ctx), first.audio2D);
  EXPECT_EQ(game::AdsManager::In(ctx), first.adsManager);
  int globals = 0;
  // The pointers above would still match if a second GlobalUI object had been built beside the
  // first, so live objects are counted by name.
  for (engine::GameObject* go : engine::AllGameObjects()) globals += go->name() == "GlobalUI";
  EXPECT_EQ(globals, 1);
}
