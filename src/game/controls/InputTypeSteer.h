#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class MySteerInput;

// The steering-wheel layout: feeds the wheel's value to the vehicle every frame; the pedals
// write throttle and brake.
class InputTypeSteer : public engine::Component {
 public:
  void SetGas(float v);
  void SetBrake(float v);
  MySteerInput* steer() const { return _steer.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<MySteerInput> _steer;
};

}  // namespace game
