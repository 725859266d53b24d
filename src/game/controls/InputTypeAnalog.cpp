#include "game/controls/InputTypeAnalog.h"

#include "engine/GameObject.h"
#include "game/controls/AnalogStick.h"
#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"

namespace game {

void InputTypeAnalog::Awake() { _stick = gameObject().GetComponentInChildren<AnalogStick>(true); }

void InputTypeAnalog::Update() {
  if (_stick && playerCar()) playerCar()->SetSteer(_stick->value());
}

void InputTypeAnalog::SetGas(float v) {
  if (playerCar()) playerCar()->SetGas(v);
}
void InputTypeAnalog::SetBrake(float v) {
  if (playerCar()) playerCar()->SetBrake(v);
}

}  // namespace game
