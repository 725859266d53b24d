#include "game/hud/CanvasTutorial.h"

#include "engine/GameObject.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void CanvasTutorial::OnBound() {
  if (Choice().tutorial && !_done && _reached == 0) GoStep1();
}

void CanvasTutorial::Awake() {
  auto listen = [this](vehicle::CarController* car) {
    Listen(car ? car->GetComponent<vehicle::DriveControls>() : nullptr);
  };
  _vehicleListener = vehicle::VehicleRegistry::playerVehicleChanged().AddListener(listen);
  listen(vehicle::VehicleRegistry::playerVehicle());
}

void CanvasTutorial::OnDestroy() { vehicle::VehicleRegistry::playerVehicleChanged().RemoveListener(_vehicleListener); }

void CanvasTutorial::Listen(vehicle::DriveControls* controls) {
  _controls.Bind(controls, [this](vehicle::DriveControls::Change c) { Heard(c); });
}

void CanvasTutorial::Heard(vehicle::DriveControls::Change change) {
  const vehicle::DriveControls& c = *_controls.controls();
  using Change = vehicle::DriveControls::Change;
  if (change == Change::Engine && c.engineOn()) GoStep2();
  else if (change == Change::Gear && c.gear() == vehicle::DriveControls::kDrive) GoStep3();
  else if (change == Change::Handbrake && !c.handbrakeOn()) Done();
}

void CanvasTutorial::GoStep1() {
  Show(step1, true);
  _reached = 1;
}

void CanvasTutorial::GoStep2() {
  // Only forward: an engine started again later (after a fuel stop, say) shows nothing new.
  if (!Choice().tutorial || _done || _reached >= 2) return;
  Show(step1, false);
  Show(step2, true);
  _reached = 2;
}

void CanvasTutorial::GoStep3() {
  if (!Choice().tutorial || _done || _reached >= 3) return;
  Show(step2, false);
  Show(step3, true);
  _reached = 3;
}

void CanvasTutorial::Done() {
  if (!Choice().tutorial) return;
  _done = true;
  Show(step1, false);
  Show(step2, false);
  Show(step3, false);
}

}  // namespace game
