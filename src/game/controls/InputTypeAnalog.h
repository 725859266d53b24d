#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/gameplay/DriveSession.h"

namespace game {

class AnalogStick;

// The thumb-stick layout: feeds the stick's value to the vehicle every frame; the pedals write
// throttle and brake.
class InputTypeAnalog : public engine::Component, public UsesDriveSession {
 public:
  void SetGas(float v);
  void SetBrake(float v);
  AnalogStick* stick() const { return stick_.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<AnalogStick> stick_;
};

}  // namespace game
