/*
 * Polls the wheel component on the same object each frame and hands its value to the player's car,
 * while gas and brake are passed on as they are called.
 */
#include "game/controls/InputTypeSteer.h"

#include "engine/GameObject.h"
#include "game/controls/MySteerInput.h"
#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"

namespace game {

void InputTypeSteer::Awake() { steer_ = GetComponent<MySteerInput>(); }

void InputTypeSteer::Update() {
  if (steer_ && playerCar()) playerCar()->SetSteer(steer_->input());
}

void InputTypeSteer::SetGas(float v) {
  if (playerCar()) playerCar()->SetGas(v);
}
void InputTypeSteer::SetBrake(float v) {
  if (playerCar()) playerCar()->SetBrake(v);
}

}  // namespace game
