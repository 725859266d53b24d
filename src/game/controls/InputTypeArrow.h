#pragma once
#include "engine/Component.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// The arrow-button layout: left/right arrows and the pedals write the player's vehicle inputs.
class InputTypeArrow : public engine::Component, public UsesDriveSession {
 public:
  void SetHorz(float v);
  void SetGas(float v);
  void SetBrake(float v);
};

}  // namespace game
