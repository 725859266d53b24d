/*
 * Builds the gameplay screen in code for the control tests and puts global settings back
 * afterwards. Boot runs in a fixed order: the stored control type, the bus with its parts, the
 * drive session, the HUD, the game manager, the controls, and last the binding of the scene and
 * one frame. Later steps use what earlier ones made, so moving one can leave a part without its
 * partner. A derived fixture picks another setup by overriding SetUp to call Boot itself, once;
 * the tests then reach the scene through the pointers kept here.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/controls/ButtonEngine.h"
#include "game/controls/ButtonHandbrake.h"
#include "game/controls/CanvasVehicle.h"
#include "game/controls/DrivingControls.h"
#include "game/controls/InputTypeChooser.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeadLight.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/SignLight.h"
#include "game/gameplay/Wiper.h"
#include "game/hud/CanvasTutorial.h"
#include "game/hud/GameManagerUI.h"
#include "game/hud/GameplayHud.h"
#include "vehicle/CarController.h"
#include "vehicle/DriveControls.h"
#include "vehicle/VehicleRegistry.h"

// The gameplay scene's screen without a map: HUD, driving controls, a gameplay controller without
// a route, and a minibus body (no physics) with its indicators, head lamps and wipers, registered
// as the player's vehicle.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot("arrow", false); }
  void Boot(const std::string& controlType, bool tutorial) {
    engine::Log::SetCapture(true);
    // Stored before the controls are built below, since their steering layout is chosen by it.
    engine::PlayerPrefs::SetString("Setting.ControlType", controlType);
    auto& bus = engine::GameObject::Create("Bus");
    car = &bus.AddComponent<vehicle::CarController>();
    // With an empty tank the engine key would not start the engine.
    car->SetFuelTank(1);
    controls = &bus.AddComponent<vehicle::DriveControls>();
    playerCar = &bus.AddComponent<game::PlayerCar>();
    signLight = &engine::GameObject::Create("Signs", &bus.transform()).AddComponent<game::SignLight>();
    headLight = &engine::GameObject::Create("Lamps", &bus.transform()).AddComponent<game::HeadLight>();
    game::HeadLight::Parts lamps;
    for (int i = 0; i < 3; ++i) lamps.ob.emplace_back(&engine::GameObject::Create("ob", &bus.transform()));
    headLight->Bind(std::move(lamps));
    wiper = &engine::GameObject::Create("Wipers", &bus.transform()).AddComponent<game::Wiper>();
    // A bare object: the tests read whether it is active to tell if the driver is in the bus.
    driver = &engine::GameObject::Create("Driver", &bus.transform());
    game::PlayerCar::Parts carParts;
    carParts.signLight = signLight;
    carParts.headlight = headLight;
    carParts.wiper = wiper;
    carParts.driverInside = driver;
    for (int i = 0; i < 2; ++i) carParts.mirrors.emplace_back(&engine::GameObject::Create("mirror", &bus.transform()));
    playerCar->Bind(std::move(carParts));
    // The controls built below are handed only the HUD; the vehicle they work is the one
    // registered here.
    vehicle::VehicleRegistry::SetPlayerVehicle(car);
    car->SetNeutralGear(true);
    session_ = &engine::GameObject::Create("Drive").AddComponent<game::DriveSession>();
    session_->SetPlayerCar(playerCar);
    game::DriveChoice choice;
    // The choice goes to the session before the scene is bound, so the hints are known to be
    // wanted or not by then.
    choice.tutorial = tutorial;
    session_->SetChoice(choice);

    hud = &game::GameplayHud::Build();
    game::GameManager::Parts gmParts;
    gmParts.hud = hud;
    gm = &engine::GameObject::Create("GameManager").AddComponent<game::GameManager>(std::move(gmParts));
    parts = game::DrivingControls::Build(*hud);
    // Comes after the HUD, the game manager and the controls, so the session meets a scene that
    // already holds them.
    session_->BindScene(*engine::SceneManager::GetActiveScene());
    world.RunFrames(1);
  }
  void TearDown() override {
    // The time scale is global: a test that paused the game would otherwise leave the clock
    // stopped for the next one.
    engine::Time::SetTimeScale(1.0f);
    engine::Log::SetCapture(false);
  }

  // False means either hidden or not found, so a check that something is not showing depends on
  // the path being spelt right.
  bool Showing(const std::string& path) {
    engine::GameObject* go = world.Find(path);
    return go && engine::UI::IsShowing(*go);
  }
  std::string Dash(const std::string& child) { return "CanvasControls/Dashboard/" + child; }

  // The pointers below refer to objects Boot creates in this world, and are null until it has run.
  engine::testing::TestWorld world;
  vehicle::CarController* car = nullptr;
  vehicle::DriveControls* controls = nullptr;
  game::PlayerCar* playerCar = nullptr;
  game::DriveSession* session_ = nullptr;
  game::SignLight* signLight = nullptr;
  game::HeadLight* headLight = nullptr;
  game::Wiper* wiper = nullptr;
  engine::GameObject* driver = nullptr;
  game::GameManagerUI* hud = nullptr;
  game::GameManager* gm = nullptr;
  game::DrivingControls::Parts parts{};
};
