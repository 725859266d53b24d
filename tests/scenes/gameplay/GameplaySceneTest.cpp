#include <string>

#include "../../support/DriveLookup.h"
#include "SceneKit.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DriveExit.h"
#include "game/gameplay/HeadLight.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/PlayerCar.h"
#include "game/hud/GameManagerUI.h"
#include "game/world/WeatherController.h"
#include "scenes/gameplay/DriveResults.h"
#include "traffic/TrafficManager.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleRegistry.h"

namespace scenetest {
namespace {

using GameplayScene = SceneFixture;

// The lobby's way in: route, mode and vehicle come from the game state, whatever the command
// line asked for, and the drive is set up as the controller's start-up order says.
TEST_F(GameplayScene, DrivesTheLobbysRouteModeAndVehicleWithItsNightAndTraffic) {
  game::Database& db = Boot();
  WriteSave(5000, 6, 2);
  const game::Route* night = db.routeById.Find(5);
  ASSERT_TRUE(night && night->IsNight());
  game::DriveChoice choice;
  choice.route = night;
  choice.playMode = game::DriveChoice::kFree;
  choice.carId = 2;
  game::PlayRun::In(engine::World::Get().context())
      .SetStartRoute(1);  // the lobby's choice wins over a stale command line

  ASSERT_TRUE(world.LoadScene("Gameplay", engine::LoadSceneMode::Single, choice));
  ASSERT_TRUE(RunUntilPlaying());
  game::GameManager& gm = *testsupport::DriveGameManager();
  EXPECT_EQ(testsupport::Drive()->choice().route, night);
  EXPECT_EQ(testsupport::Drive()->choice().playMode, game::DriveChoice::kFree);

  game::PlayerCar* car = testsupport::DrivePlayerCar();
  ASSERT_TRUE(car);
  EXPECT_EQ(car->gameObject().name().find("minibus-2"), 0u) << car->gameObject().name();
  glm::vec3 spawn = gm.level()->spawnPoint->transform().position();
  EXPECT_LT(glm::distance(car->transform().position(), spawn), 1.0f);
  EXPECT_EQ(vehicle::VehicleRegistry::playerVehicle(), car->carController());
  EXPECT_TRUE(car->carController()->neutralGear);
  ASSERT_TRUE(gm.vehicleCamera);
  EXPECT_EQ(gm.vehicleCamera->target(), &car->gameObject());

  EXPECT_FLOAT_EQ(gm.GameplayData().Money, gm.level()->initialMoney);
  auto* textTarget = world.Find("CanvasHUD/HUD/boxTarget/textTarget");
  ASSERT_TRUE(textTarget);
  EXPECT_FALSE(textTarget->GetComponent<engine::Text>()->text.empty());

  EXPECT_TRUE(game::ORNCity::isNight);
  auto* weather = engine::FindObjectOfType<game::WeatherController>();
  ASSERT_TRUE(weather && weather->parts().sun);
  EXPECT_FLOAT_EQ(weather->parts().sun->intensity, 0.0f);

  auto trafficManager = engine::FindObjectsOfType<traffic::TrafficManager>();
  ASSERT_EQ(trafficManager.size(), 1u) << "the drive starts the map's traffic and adds none of its own";
  EXPECT_EQ(trafficManager.front()->targetCount(), game::GameManager::kTrafficCount);
  EXPECT_TRUE(trafficManager.front()->lightsOn());
  // The bus sets off at night on its low beam, lamps, cabin light and all, still there once the
  // first frames have run; the light button goes on from there.
  auto* head = car->GetComponent<game::HeadLight>();
  ASSERT_TRUE(head);
  world.RunFrames(3);
  EXPECT_EQ(head->status(), game::HeadLight::Status::LOW);
  EXPECT_EQ(car->controls()->headlight(), vehicle::DriveControls::Headlight::Low);
  EXPECT_TRUE(head->parts().ob[0]->activeInHierarchy());
  EXPECT_TRUE(head->parts().interior->activeInHierarchy());
  EXPECT_FLOAT_EQ(head->parts().lightL->intensity, game::HeadLight::kLowIntensity);
  car->controls()->CycleHeadlight();
  EXPECT_EQ(head->status(), game::HeadLight::Status::HI);

  // Stepping out hides the driving controls and shows the driver.
  gm.ExitDriver();
  EXPECT_TRUE(gm.driverWalk->activeSelf());
  ASSERT_FALSE(gm.driverWalkRelated.empty());
  EXPECT_EQ(gm.driverWalkRelated.front()->name(), "CanvasControls");
  EXPECT_FALSE(gm.driverWalkRelated.front()->activeSelf());
  gm.EnterDriver();
  EXPECT_TRUE(gm.driverWalkRelated.front()->activeSelf());

  // The HUD's settings button opens the settings window, once the loading screen has gone.
  engine::GameObject* settings = world.Find("CanvasSettings/window");
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->activeInHierarchy());
  world.RunSeconds(2.5f);  // the loading screen goes 2 s after the drive is on
  ASSERT_TRUE(world.Tap("CanvasHUD/HUD/btnSetting"));
  world.RunFrames(1);
  EXPECT_TRUE(settings->activeInHierarchy());
}

// The run hears of each drive once: a failure continued after an advert and then finished is
// still one drive, and it did not meet its target the first time it ended.
TEST_F(GameplayScene, ADriveIsReportedOnceWhenItsFirstResultWindowShows) {
  game::PlayRun::In(engine::World::Get().context()).SetQuitAfterDrives(1);
  engine::GameObject& go = engine::GameObject::Create("results");
  auto& results = go.AddComponent<scenes::DriveResults>();
  results.ShowWindowFailed(1);
  results.ShowWindowFinish();
  results.ShowWindowFailed(2);
  EXPECT_EQ(game::PlayRun::In(engine::World::Get().context()).DrivesEnded(), 1);
  EXPECT_EQ(game::PlayRun::In(engine::World::Get().context()).DrivesSucceeded(), 0);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), 3);
}

// A failed drive restarts through the reload scene: the old drive's controller and vehicle are
// forgotten at once and the same route is driven again three seconds later.
TEST_F(GameplayScene, TheReloadSceneDrivesTheSameRouteAgain) {
  game::Database& db = Boot();
  WriteSave(0, 1);
  const auto choice = game::DriveChoice{}.On(db.routeById.Find(2));
  ASSERT_TRUE(world.LoadScene("Gameplay", engine::LoadSceneMode::Single, choice));
  ASSERT_TRUE(RunUntilPlaying());
  game::GameManager* first = testsupport::DriveGameManager();

  ASSERT_TRUE(world.LoadScene("GameplayReloader", engine::LoadSceneMode::Single, choice));
  EXPECT_FALSE(testsupport::DriveGameManager());
  EXPECT_FALSE(testsupport::DrivePlayerCar());
  world.RunSeconds(2.5f);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Gameplay"), nullptr);
  ASSERT_TRUE(RunUntilPlaying(3.0f));
  EXPECT_NE(testsupport::DriveGameManager(), first);
  EXPECT_EQ(testsupport::Drive()->choice().route->id, 2);
}

// Leaving for a scene this build does not have keeps the player in the drive instead of loading
// nothing, and says why.
TEST_F(GameplayScene, LeavingForAMissingSceneKeepsTheDrive) {
  game::Database& db = Boot();
  WriteSave(0, 1);
  ASSERT_TRUE(world.LoadScene("Gameplay", engine::LoadSceneMode::Single, game::DriveChoice{}.On(db.routeById.Find(1))));
  ASSERT_TRUE(RunUntilPlaying());
  engine::Time::SetTimeScale(0);
  engine::Log::SetCapture(true);
  game::DriveExit::Leave("NoSuchScene");
  world.RunFrames(5);
  EXPECT_NE(engine::Log::Captured().find("NoSuchScene"), std::string::npos);
  engine::Log::SetCapture(false);
  EXPECT_TRUE(testsupport::DriveGameManager());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "a paused drive stays paused";
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace scenetest
