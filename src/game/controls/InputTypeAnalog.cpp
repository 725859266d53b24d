/*
 * Passes touch input straight to the player's car: the stick found in Awake is polled each frame
 * for steering, while gas and brake arrive as calls. With no car, the values are dropped.
 */
#include "game/controls/InputTypeAnalog.h"

#include "engine/GameObject.h"
#include "game/controls/AnalogStick.h"
#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"

namespace game {

void InputTypeAnalog::Awake() { stick_ = gameObject().GetComponentInChildren<AnalogStick>(true); }

void InputTypeAnalog::Update() {
  if (stick_ && playerCar()) playerCar()->SetSteer(stick_->value());
}

void InputTypeAnalog::SetGas(float v) {
  if (playerCar()) playerCar()->SetGas(v);
}
void InputTypeAnalog::SetBrake(float v) {
  if (playerCar()) playerCar()->SetBrake(v);
}

}  // namespace game
