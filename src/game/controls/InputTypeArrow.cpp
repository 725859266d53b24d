/*
 * Forwards steering, gas and brake to the player's car and keeps no copy, so a value that arrives
 * without a car is lost.
 */
#include "game/controls/InputTypeArrow.h"

#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"

namespace game {

void InputTypeArrow::SetHorz(float v) {
  if (playerCar()) playerCar()->SetSteer(v);
}
void InputTypeArrow::SetGas(float v) {
  if (playerCar()) playerCar()->SetGas(v);
}
void InputTypeArrow::SetBrake(float v) {
  if (playerCar()) playerCar()->SetBrake(v);
}

}  // namespace game
