/*
 * Hands arrow and pedal values straight to the player's vehicle and stores nothing, so a value
 * sent without one is lost.
 */
#include "game/controls/InputTypeArrow.h"

#include "game/data/Pool.h"
#include "game/gameplay/PlayerCar.h"

namespace game {

void InputTypeArrow::SetHorz(float v) {
  if (Pool::PlayerCar) Pool::PlayerCar->SetSteer(v);
}
void InputTypeArrow::SetGas(float v) {
  if (Pool::PlayerCar) Pool::PlayerCar->SetGas(v);
}
void InputTypeArrow::SetBrake(float v) {
  if (Pool::PlayerCar) Pool::PlayerCar->SetBrake(v);
}

}  // namespace game
