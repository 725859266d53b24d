#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/gameplay/DriveSession.h"

namespace game {

class MySteerInput;

// The steering-wheel layout: feeds the wheel's value to the vehicle every frame; the pedals
// write throttle and brake.
class InputTypeSteer : public engine::Component, public UsesDriveSession {
 public:
  void SetGas(float v);
  void SetBrake(float v);
  MySteerInput* steer() const { return steer_.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<MySteerInput> steer_;
};

}  // namespace game
