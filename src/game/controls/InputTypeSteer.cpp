#include "game/controls/InputTypeSteer.h"

#include "engine/GameObject.h"
#include "game/controls/MySteerInput.h"
#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"

namespace game {

void InputTypeSteer::Awake() { _steer = GetComponent<MySteerInput>(); }

void InputTypeSteer::Update() {
  if (_steer && playerCar()) playerCar()->SetSteer(_steer->input());
}

void InputTypeSteer::SetGas(float v) {
  if (playerCar()) playerCar()->SetGas(v);
}
void InputTypeSteer::SetBrake(float v) {
  if (playerCar()) playerCar()->SetBrake(v);
}

}  // namespace game
