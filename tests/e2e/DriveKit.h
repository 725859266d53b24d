#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/DriveLookup.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"
#include "game/data/PlayRun.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/ORNCity.h"
#include "game/gameplay/PlayerCar.h"
#include "scenes/Scenes.h"

namespace e2etest {

// A fresh installation asked to play route `route` by itself, as `minibus --autopilot --scene
// Gameplay --route N` does; frames at 1/30 s, as the headless game may run.
class DriveRun {
 public:
  explicit DriveRun(int route) : world(1.0f / 30.0f) {
    game::ORNCity::isNight = false;
    game::PlayRun::In(engine::World::Get().context()).SetAutopilot(true);
    game::PlayRun::In(engine::World::Get().context()).SetStartRoute(route);
    scenes::RegisterAll();
  }

  // Builds the drive and runs until it is on the road; false when it never got there.
  bool Start() {
    if (!world.LoadScene("Gameplay")) return false;
    return world.RunUntil(
        [] {
          return testsupport::DriveGameManager() &&
                 testsupport::DriveGameManager()->State() == game::GameState::PLAYING;
        },
        10.0f);
  }
  // Runs until the drive has ended (finish or failure window); false on a time-out.
  bool PlayToEnd(float maxSeconds) {
    return world.RunUntil([] { return game::PlayRun::In(engine::World::Get().context()).DrivesEnded() > 0; },
                          maxSeconds);
  }
  // Where the drive stands, for failure messages.
  std::string Describe() const {
    game::GameManager* gm = testsupport::DriveGameManager();
    game::PlayerCar* car = testsupport::DrivePlayerCar();
    if (!gm || !car) return "no drive";
    const auto& d = gm->GameplayData();
    glm::vec3 p = car->transform().position();
    return "money " + std::to_string(d.Money) + " of " + std::to_string(d.IncomeTarget) + ", health " +
           std::to_string(d.Health) + ", fuel " + std::to_string(car->Fuel()) + ", riders " +
           std::to_string(car->PassengerCount()) + ", at " + std::to_string(p.x) + ", " + std::to_string(p.z) +
           ", after " + std::to_string(engine::Time::time()) + " s";
  }
  std::shared_ptr<game::GameData> Save() const {
    return game::Files::SecureLoad<game::GameData>(game::GameManager::kSaveFile, game::Prefs::UUID());
  }

  engine::testing::TestWorld world;
};

}  // namespace e2etest
