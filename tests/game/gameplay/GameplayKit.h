#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/TestWorld.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/IGameManagerUI.h"
#include "game/gameplay/LevelFile.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/ORNCity.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/PrefabLibrary.h"
#include "game/gameplay/TimerManager.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "physics/Rigidbody.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleRegistry.h"
#include "vehicle/VehicleWheel.h"

namespace gameplaytest {

constexpr float kKmh = 1.0f / 3.6f;  // m/s per km/h
constexpr const char* kMap = "TestMap";
constexpr const char* kLevel = "test-level";
// The catalog's first vehicle; the test bus stands in for its template.
constexpr const char* kBusTemplate = "minibus-1-drive";

// The HUD as the drive sees it, writing down every call.
class FakeHud : public engine::Component, public game::IGameManagerUI {
 public:
  std::vector<game::GameplayData> data;
  std::vector<float> fares;
  std::vector<int> failed;
  int finishShown = 0;
  int playmode = 0;
  int unpaused = 0;
  void SetData(const game::GameplayData& d) override { data.push_back(d); }
  void SetPlaymode(int p) override { playmode = p; }
  void ShowOngkos(float f) override { fares.push_back(f); }
  void ShowWindowFailed(int cause) override { failed.push_back(cause); }
  void ShowWindowFinish() override { ++finishShown; }
  void DoUnPause() override { ++unpaused; }
};

// A flat square of ground on the "Road" layer, its top at y = 0, 50 m tiles over ±150 m.
inline void Ground() {
  for (int x = -3; x < 3; ++x)
    for (int z = -3; z < 3; ++z) {
      engine::GameObject& go = engine::GameObject::Create("ground");
      go.layer = physics::LayerMask::Road;
      go.transform().SetPosition({25.0f + 50.0f * x, -0.5f, 25.0f + 50.0f * z});
      go.AddComponent<physics::BoxCollider>(glm::vec3(50, 1, 50));
    }
}

// The test minibus: a body on the "Player" layer tagged "Player", a car controller and a
// PlayerCar with a door on its right side, `seats` seats, a driver model, mirrors and a stop-call
// source. `floating` leaves out the wheels and gravity so a test sets the speed exactly through
// the body's velocity; otherwise it stands on four wheels like the game's buses.
inline engine::GameObject& BuildBus(engine::Transform* parent, bool floating, int capacity = 3, int seats = 3) {
  engine::GameObject& go = engine::GameObject::Create("bus", parent);
  go.layer = physics::LayerMask::Player;
  go.tag = "Player";
  go.AddComponent<physics::BoxCollider>(glm::vec3(1.9f, 1.9f, 4.8f)).SetCenter({0, 1.5f, 0});
  auto& rb = go.AddComponent<physics::Rigidbody>(1600.0f);
  rb.SetCenterOfMass({0, 0.8f, 0});
  if (floating) {
    rb.SetUseGravity(false);
    rb.SetConstraints(physics::RigidbodyConstraints::FreezeRotation);
  }
  go.AddComponent<vehicle::CarController>();
  auto& car = go.AddComponent<game::PlayerCar>(game::PlayerCar::Def{.mass = 1600, .downForce = 20, .passengerCapacity = capacity});
  game::PlayerCar::Parts parts;
  auto child = [&go](const char* name, glm::vec3 at) -> engine::GameObject& {
    engine::GameObject& c = engine::GameObject::Create(name, &go.transform());
    c.transform().SetLocalPosition(at);
    return c;
  };
  // The door point faces into the vehicle, so people getting off face out of it.
  parts.door = &child("Door", {1.2f, 0.0f, 1.0f});
  parts.door->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
  parts.doorDriver = &child("DoorDriver", {-1.2f, 0.0f, 1.5f});
  engine::GameObject& seatRow = child("Seats", {0, 1.0f, 0});
  for (int i = 0; i < seats; ++i) child(("Seat" + std::to_string(i)).c_str(), {0, 0, 0}).transform().SetParent(&seatRow.transform(), false);
  parts.passengerSeatContainer = &seatRow;
  parts.driverInside = &child("Driver", {-0.45f, 1.2f, 1.6f});
  engine::GameObject& mirrorL = child("SpionL", {-1.0f, 1.8f, 2.3f});
  engine::GameObject& mirrorR = child("SpionR", {1.0f, 1.8f, 2.3f});
  mirrorL.SetActive(false);
  mirrorR.SetActive(false);
  parts.mirrors = {&mirrorL, &mirrorR};
  engine::GameObject& kiri = child("AudioKiri", {0, 1.5f, 0});
  auto& source = kiri.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  parts.stopCallAudio = &source;
  car.Bind(std::move(parts));
  if (!floating) {
    const struct {
      const char* name;
      glm::vec3 at;
      bool front;
    } wheels[] = {{"WheelFL", {-0.85f, 0.36f, 1.5f}, true},
                  {"WheelFR", {0.85f, 0.36f, 1.5f}, true},
                  {"WheelRL", {-0.85f, 0.36f, -1.5f}, false},
                  {"WheelRR", {0.85f, 0.36f, -1.5f}, false}};
    for (const auto& w : wheels) {
      child(w.name, w.at).AddComponent<vehicle::VehicleWheel>(
          vehicle::VehicleWheel::Def{.steer = w.front, .drive = !w.front, .handbrake = !w.front});
    }
  }
  return go;
}

inline engine::Prefab BusPrefab(bool floating, int capacity = 3) {
  return [floating, capacity](engine::Scene&, engine::Transform* parent) -> engine::GameObject& {
    return BuildBus(parent, floating, capacity);
  };
}

// A level on the flat ground: spawn at the origin facing +Z, no passengers or zones unless the
// test's JSON adds them.
inline std::string LevelJson(const std::string& extra = "", float initialMoney = 1000, float target = 5000,
                             const std::string& feeRange = "[30, 50]") {
  return R"({"route": 1, "map": "TestMap", "initialMoney": )" + std::to_string(initialMoney) +
         R"(, "incomeTarget": )" + std::to_string(target) + R"(, "feeRange": )" + feeRange +
         R"(, "spawnPoint": {"position": [0, 0.05, 0], "yaw": 0}, "waypoints": [[0,0,0],[0,0,100]])" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

inline void RegisterLevel(const std::string& json) {
  auto data = std::make_shared<game::LevelData>();
  std::vector<std::string> problems;
  data->name = kLevel;
  bool ok = game::LevelFile::Parse(json, *data, problems);
  ASSERT_TRUE(ok) << (problems.empty() ? "" : problems.front());
  game::PrefabLibrary::Register(kLevel, game::LevelLoader::MakePrefab(data));
}

// A world with the catalog, the passenger timers, a test map scene and a drive that can be
// started on it with a fake HUD.
class GameplayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game::ORNCity::isNight = false;
    engine::Time::SetTimeScale(1);
    engine::GameObject::Create("Database").AddComponent<game::Database>();
    engine::SceneRegistry::Register(kMap, [](engine::Scene&) { Ground(); });
    route.id = 1;
    route.templateLevel = kLevel;
    route.map.SceneName = kMap;
  }
  void TearDown() override {
    game::PrefabLibrary::Unregister(kLevel);
    game::PrefabLibrary::Unregister(kBusTemplate);
  }

  // Writes a save as the lobby would leave it.
  void WriteSave(float money = 1000, int openLevel = 1, float exp = 0.4f) {
    game::GameData gd;
    gd.user.money = money;
    gd.user.coin = 7;
    gd.user.exp = exp;
    gd.user.openLevel = openLevel;
    // The game keys no file with the placeholder identifier of an installation that has none.
    if (game::Prefs::UUID() == game::Prefs::kNoUUID) game::Prefs::SetUUID("kit-device");
    ASSERT_TRUE(game::Files::SecureSave(game::GameManager::kSaveFile, gd, game::Prefs::UUID()));
  }
  std::shared_ptr<game::GameData> ReadSave() {
    return game::Files::SecureLoad<game::GameData>(game::GameManager::kSaveFile, game::Prefs::UUID());
  }

  // The gameplay scene's pieces the drive needs, then frames until the drive is on.
  game::GameManager& StartDrive(bool floating = true, int capacity = 3) {
    game::PrefabLibrary::Register(kBusTemplate, BusPrefab(floating, capacity));
    choice_.route = &route;
    engine::BuildScope scope;
    engine::GameObject& root = engine::GameObject::Create("Gameplay");
    timers_ = &root.AddComponent<game::TimerManager>();
    session_ = &root.AddComponent<game::DriveSession>();
    session_->SetTimers(timers_);
    session_->SetChoice(choice_);
    hud = &root.AddComponent<FakeHud>();
    camera = &engine::GameObject::Create("VehicleCamera", &root.transform()).AddComponent<vehicle::VehicleCamera>();
    driverWalk = &engine::GameObject::Create("DriverWalk", &root.transform());
    driverWalk->SetActive(false);
    related = &engine::GameObject::Create("Dashboard", &root.transform());
    auto& gm = root.AddComponent<game::GameManager>(game::GameManager::Parts{camera, hud, driverWalk, {related}, {}});
    session_->BindAll(root);
    manager = &gm;
    return gm;
  }
  bool RunUntilPlaying() {
    return world.RunUntil([this] { return manager->State() == game::GameState::PLAYING; }, 3.0f);
  }
  game::PlayerCar& car() { return *session_->playerCar(); }
  physics::Rigidbody& body() { return *car().GetComponent<physics::Rigidbody>(); }
  void SetSpeed(float kmh, glm::vec3 direction = {0, 0, 1}) { body().SetVelocity(direction * (kmh * kKmh)); }
  void Teleport(glm::vec3 at) {
    body().SetVelocity(glm::vec3(0.0f));
    car().transform().SetPosition(at);
  }

  engine::testing::TestWorld world;
  game::Route route;
  // What the lobby would have chosen; StartDrive drives `route` with it.
  game::DriveChoice choice_;
  game::DriveSession* session_ = nullptr;
  game::TimerManager* timers_ = nullptr;
  FakeHud* hud = nullptr;
  vehicle::VehicleCamera* camera = nullptr;
  engine::GameObject* driverWalk = nullptr;
  engine::GameObject* related = nullptr;
  game::GameManager* manager = nullptr;
};

}  // namespace gameplaytest
