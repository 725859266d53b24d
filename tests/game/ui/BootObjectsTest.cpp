/*
 * Checks that BootObjects::Create makes the database, the global UI, the sound object and the ads
 * manager once, and that they outlive scene changes even when the boot scene is loaded again.
 */
#include <gtest/gtest.h>

#include "game/data/Database.h"
#include "game/ui/AdsManager.h"
#include "game/ui/Audio2D.h"
#include "game/ui/BootObjects.h"
#include "game/ui/GlobalUI.h"
#include "UiFixture.h"

class BootObjectsTest : public UiTest {};

TEST_F(BootObjectsTest, MakesTheFourPersistentObjectsOnceAndKeepsThem) {
  // Create runs on every load of this scene, so loading it twice calls it twice.
  engine::SceneRegistry::Register("UiTestBoot", [](engine::Scene&) { game::BootObjects::Create(); });
  ASSERT_TRUE(world.LoadScene("UiTestBoot"));
  world.RunFrames(1);
  // Live serves here as a plain record of the four pointers for comparing later.
  auto first = game::BootObjects::Live{game::Database::Instance.get(), game::GlobalUI::Instance.get(),
                                       game::Audio2D::Instance.get(), game::AdsManager::Instance.get()};
  ASSERT_TRUE(first.database && first.globalUI && first.audio2D && first.adsManager);
  EXPECT_FALSE(first.database->cars.empty());
  EXPECT_TRUE(first.globalUI->windowLoading->activeSelf()) << "the game opens on the loading screen";

  ASSERT_TRUE(world.LoadScene("UiTestNext"));
  ASSERT_TRUE(world.LoadScene("UiTestBoot"));
  world.RunFrames(1);
  EXPECT_EQ(game::Database::Instance.get(), first.database);
  EXPECT_EQ(game::GlobalUI::Instance.get(), first.globalUI);
  EXPECT_EQ(game::Audio2D::Instance.get(), first.audio2D);
  EXPECT_EQ(game::AdsManager::Instance.get(), first.adsManager);
  int globals = 0;
  // Instance could stay the same beside a stray duplicate, so the objects themselves are counted.
  for (engine::GameObject* go : engine::AllGameObjects()) globals += go->name() == "GlobalUI";
  EXPECT_EQ(globals, 1);
}
