#include "game/gameplay/FuelStation.h"

#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"
#include "physics/Collider.h"

namespace game {

void FuelStation::Awake() { window_ = InterfaceRef<IFuelWindow>::Find(); }

void FuelStation::OnTriggerEnter(physics::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (!window_) window_ = InterfaceRef<IFuelWindow>::Find();
  if (window_) {
    window_->SetRespawnPoint(respawnPoint_.get());
    window_->Show();
  }
  Invoke("StopPlayer", kStopDelay, [this] { StopPlayer(); });
}

void FuelStation::OnTriggerExit(physics::Collider& other) {
  // Only the player's leaving counts: a traffic car passing the pumps must not close the window
  // (and restart the minibus) while the player fills up.
  if (!other.gameObject().CompareTag("Player")) return;
  if (window_) window_->Hide();
  Invoke("RestorePlayer", kRestoreDelay, [this] { RestorePlayer(); });
}

void FuelStation::StopPlayer() {
  if (auto* car = playerCar()) car->ForceKill();
}

void FuelStation::RestorePlayer() {
  if (auto* car = playerCar()) car->ForceStart();
}

}  // namespace game
