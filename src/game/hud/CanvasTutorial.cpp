/*
 * Moves the hints along as the player works the vehicle. Awake follows changes of the player's
 * vehicle, Listen ties controls_ to the current one's DriveControls, and Heard turns their changes
 * into GoStep2, GoStep3 or Done. The reached_ and done_ fields keep steps 2 and 3 from showing
 * twice.
 */
#include "game/hud/CanvasTutorial.h"

#include "engine/GameObject.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void CanvasTutorial::OnBound() {
  if (Choice().tutorial && !done_ && reached_ == 0) GoStep1();
}

void CanvasTutorial::Awake() {
  auto listen = [this](vehicle::CarController* car) {
    Listen(car ? car->GetComponent<vehicle::DriveControls>() : nullptr);
  };
  vehicleListener_ = vehicle::VehicleRegistry::playerVehicleChanged().AddListener(listen);
  // Called by hand once too, for a vehicle registered before this listener was added.
  listen(vehicle::VehicleRegistry::playerVehicle());
}

// The listener captures this, so it must be removed before the object goes.
void CanvasTutorial::OnDestroy() { vehicle::VehicleRegistry::playerVehicleChanged().RemoveListener(vehicleListener_); }

void CanvasTutorial::Listen(vehicle::DriveControls* controls) {
  controls_.Bind(controls, [this](vehicle::DriveControls::Change c) { Heard(c); });
}

void CanvasTutorial::Heard(vehicle::DriveControls::Change change) {
  const vehicle::DriveControls& c = *controls_.controls();
  using Change = vehicle::DriveControls::Change;
  if (change == Change::Engine && c.engineOn()) GoStep2();
  else if (change == Change::Gear && c.gear() == vehicle::DriveControls::kDrive) GoStep3();
  else if (change == Change::Handbrake && !c.handbrakeOn()) Done();
}

void CanvasTutorial::GoStep1() {
  Show(step1, true);
  reached_ = 1;
}

void CanvasTutorial::GoStep2() {
  // Only forward: an engine started again later (after a fuel stop, say) shows nothing new.
  if (!Choice().tutorial || done_ || reached_ >= 2) return;
  Show(step1, false);
  Show(step2, true);
  reached_ = 2;
}

void CanvasTutorial::GoStep3() {
  if (!Choice().tutorial || done_ || reached_ >= 3) return;
  Show(step2, false);
  Show(step3, true);
  reached_ = 3;
}

// Reached from whichever hint is showing: releasing the handbrake early skips those left, and
// done_ then blocks the later steps.
void CanvasTutorial::Done() {
  if (!Choice().tutorial) return;
  done_ = true;
  Show(step1, false);
  Show(step2, false);
  Show(step3, false);
}

}  // namespace game
