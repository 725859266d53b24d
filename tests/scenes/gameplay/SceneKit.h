#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../support/DriveLookup.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"
#include "game/data/PlayRun.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ORNCity.h"
#include "game/ui/BootObjects.h"
#include "scenes/Scenes.h"

namespace scenetest {

// A world with every scene registered, as the game has it, and nothing chosen yet.
class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() : world(1.0f / 30.0f) {}
  void SetUp() override {
    game::ORNCity::isNight = false;
    scenes::RegisterAll();
  }

  // The persistent layer as the start-up scene leaves it.
  game::Database& Boot() {
    {
      engine::BuildScope scope;
      game::BootObjects::Create();
    }
    world.RunFrames(1);
    return *game::Database::In(engine::World::Get().context());
  }
  // A player's save as the lobby finds it.
  void WriteSave(float money, int openLevel, int carId = 1) {
    game::Prefs::SetUUID("scene-test-player");
    game::GameData gd;
    gd.user.money = money;
    gd.user.openLevel = openLevel;
    // A vehicle's inventory id is its id × 1000, its default parts the next three.
    gd.user.inventory = {carId * 1000, carId * 1000 + 1, carId * 1000 + 2, carId * 1000 + 3};
    ASSERT_TRUE(game::Files::SecureSave(game::GameManager::kSaveFile, gd, game::Prefs::UUID()));
  }
  std::shared_ptr<game::GameData> Save() const {
    return game::Files::SecureLoad<game::GameData>(game::GameManager::kSaveFile, game::Prefs::UUID());
  }
  bool RunUntilPlaying(float seconds = 10.0f) {
    return world.RunUntil(
        [] {
          return testsupport::DriveGameManager() &&
                 testsupport::DriveGameManager()->State() == game::GameState::PLAYING;
        },
        seconds);
  }

  engine::testing::TestWorld world;
};

}  // namespace scenetest
