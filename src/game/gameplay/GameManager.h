#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "game/data/catalog/Route.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/GameState.h"
#include "game/gameplay/GameplayData.h"
#include "game/gameplay/IGameManagerUI.h"
#include "game/gameplay/ITraffic.h"
#include "game/gameplay/InterfaceRef.h"
#include "game/gameplay/Level.h"

namespace physics {
struct Collision;
}  // namespace physics

namespace vehicle {
class CarController;
class VehicleCamera;
}  // namespace vehicle

namespace game {

// Runs one drive in the gameplay scene: loads the save and the route's map, places the level,
// spawns the player's minibus and the traffic, keeps the drive's money, riders and condition,
// earns fares, and ends the drive at the finish line (paying the money into the save), on an
// empty tank or on a wrecked vehicle. The other gameplay pieces call it through the drive's session.
class GameManager : public engine::Component, public UsesDriveSession {
 public:
  static constexpr const char* kSaveFile = "Data_1bff4.dat";
  static constexpr float kRoamTarget = 99000000;
  static constexpr int kTrafficCount = 25;
  static constexpr int kLastCareerRoute = 15;
  static constexpr float kFareCooldown = 1.5f;
  // Condition lost per km/h of a crash.
  static constexpr float kCrashDivisor = 400;

  // The scene's pieces the drive works with, wired by the gameplay scene.
  struct Parts {
    engine::Ref<vehicle::VehicleCamera> camera;
    InterfaceRef<IGameManagerUI> hud;
    // The driver on foot, shown when they step out, and what hides meanwhile (the driving controls).
    engine::Ref<engine::GameObject> driverWalk;
    std::vector<engine::Ref<engine::GameObject>> driverSeat;
    InterfaceRef<ITraffic> traffic;
  };

  GameManager() = default;
  explicit GameManager(Parts parts) : parts_(std::move(parts)) {}
  const Parts& parts() const { return parts_; }

  GameState State() const { return state_; }
  game::GameplayData& GameplayData() { return gameplayData_; }
  Level* level() const { return level_.get(); }

  void Initialize();
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  // False when the level could not be placed (logged); the drive then never starts.
  bool InitRoute(const Route& route);
  // False when the vehicle could not be spawned (logged).
  bool InitPlayer();
  void OnPlayerCollide(vehicle::CarController& car, const physics::Collision& collision);
  // The crash rule on its own, for a crash at `speed` km/h.
  void ApplyCrash(float speed);
  void UpdateUI();
  void AddPassengerFee();
  void ExitDriver();
  void EnterDriver();
  void MinMoney(float f);
  void DoUnPause();
  void Finish();
  void X2Income();
  void GameOver(int cause);
  void ContinueAds();
  void Give50Health();

 protected:
  void OnBound() override { session()->SetGameManager(this); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Parts parts_;
  void LoadSave();
  bool SaveGame();
  // The finish window once the earnings are saved, or the unsaved-progress popup first.
  void ShowFinishWhenSaved();
  void SetCinematicCamera();
  // The drive cannot start (a level or vehicle that does not load): a popup says why and leads
  // back to the lobby.
  void CannotDrive(const std::string& problem);

  GameState state_ = GameState::LOADING;
  engine::Ref<Level> level_;
  game::GameplayData gameplayData_;
  int sceneLoadedListener_ = 0;
  int collisionListener_ = 0;
};

}  // namespace game
