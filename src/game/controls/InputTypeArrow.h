#pragma once
#include "engine/Component.h"

namespace game {

// The arrow-button layout: left/right arrows and the pedals write the player's vehicle inputs.
class InputTypeArrow : public engine::Component {
 public:
  void SetHorz(float v);
  void SetGas(float v);
  void SetBrake(float v);
};

}  // namespace game
