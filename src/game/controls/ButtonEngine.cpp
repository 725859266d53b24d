#include "game/controls/ButtonEngine.h"

#include "game/data/Pool.h"
#include "game/gameplay/CanvasTutorial.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void ButtonEngine::OnClicked() {
  ToggleButton::OnClicked();
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  if (!car) return;
  if (!state) {
    car->KillEngine();
    return;
  }
  if (!car->StartEngine()) {
    // An empty tank does not start: the key must not show an engine that is off as running.
    state = false;
    ShowState();
    return;
  }
  if (tutorial()) tutorial()->GoStep2();
}

}  // namespace game
