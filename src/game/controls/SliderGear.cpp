#include "game/controls/SliderGear.h"

#include "engine/GameObject.h"
#include "game/data/Pool.h"
#include "game/gameplay/CanvasTutorial.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void SliderGear::Awake() {
  me = GetComponent<engine::Slider>();
  if (!textGear) textGear = gameObject().GetComponentInChildren<engine::Text>(true);
  if (textGear) textGear->text = "N";
  if (me) me->onValueChanged.AddListener([this](float v) { OnValueChanged(v); });
}

void SliderGear::OnValueChanged(float value) {
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  if (!car) return;
  int gear = static_cast<int>(value);
  if (gear == 1) {
    car->neutralGear = false;
    car->ChangeGear(0);
    if (textGear) textGear->text = "D";
    if (tutorial()) tutorial()->GoStep3();
  } else if (gear == 0) {
    car->neutralGear = true;
    if (textGear) textGear->text = "N";
  } else if (gear == -1) {
    car->neutralGear = false;
    car->ChangeGear(-1);
    if (textGear) textGear->text = "R";
  }
}

}  // namespace game
