#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/IFuelWindow.h"
#include "game/gameplay/InterfaceRef.h"

namespace game {

// A fuel station's zone: driving in stops the minibus and opens the gameplay scene's fuel
// window; leaving the zone closes it and starts the minibus again.
class FuelStation : public engine::Component, public UsesDriveSession {
 public:
  static constexpr float kStopDelay = 0.7f;
  static constexpr float kRestoreDelay = 1.0f;

  FuelStation() = default;
  // `respawnPoint`: where the minibus is put when the window is closed.
  explicit FuelStation(engine::GameObject* respawnPoint) : respawnPoint_(respawnPoint) {}
  engine::GameObject* respawnPoint() const { return respawnPoint_.get(); }

  void StopPlayer();
  void RestorePlayer();

 protected:
  void Awake() override;
  void OnTriggerEnter(physics::Collider& other) override;
  void OnTriggerExit(physics::Collider& other) override;

 private:
  InterfaceRef<IFuelWindow> window_;  // the scene's fuel window, found when the station wakes
  engine::Ref<engine::GameObject> respawnPoint_;
};

}  // namespace game
