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

  InterfaceRef<IFuelWindow> windowFuelStation;
  // Where the minibus is put when the window is closed.
  engine::Ref<engine::GameObject> respawnPoint;

  void StopPlayer();
  void RestorePlayer();

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
