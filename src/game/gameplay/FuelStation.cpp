#include "game/gameplay/FuelStation.h"

#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"
#include "physics/Collider.h"

namespace game {

void FuelStation::Awake() { windowFuelStation = InterfaceRef<IFuelWindow>::Find(); }

void FuelStation::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (!windowFuelStation) windowFuelStation = InterfaceRef<IFuelWindow>::Find();
  if (windowFuelStation) {
    windowFuelStation->SetRespawnPoint(respawnPoint.get());
    windowFuelStation->Show();
  }
  Invoke("StopPlayer", kStopDelay, [this] { StopPlayer(); });
}

void FuelStation::OnTriggerExit(engine::Collider& other) {
  // Only the player's leaving counts: a traffic car passing the pumps must not close the window
  // (and restart the minibus) while the player fills up.
  if (!other.gameObject().CompareTag("Player")) return;
  if (windowFuelStation) windowFuelStation->Hide();
  Invoke("RestorePlayer", kRestoreDelay, [this] { RestorePlayer(); });
}

void FuelStation::StopPlayer() {
  if (auto* car = playerCar()) car->ForceKill();
}

void FuelStation::RestorePlayer() {
  if (auto* car = playerCar()) car->ForceStart();
}

}  // namespace game
