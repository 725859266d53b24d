#pragma once
#include "engine/Object.h"

namespace engine {
class Button;
}

namespace game {

class ButtonEngine;
class ButtonHandbrake;
class InputTypeArrow;
class InputTypeSteer;
class MySteerInput;
class SliderGear;

// What the autopilot touches: the driving controls of the gameplay scene, used the way a finger
// uses them. Buttons are pressed only while they show and can be used, the gear lever is moved
// through its slider, the pedals and the steering go through whichever steering layout the
// settings show (the wheel is turned, not bypassed), and only without any layout on screen
// straight to the vehicle's inputs, as a game controller would.
class PlayerHands {
 public:
  // Finds the controls in the loaded scenes; false while they are not there.
  bool Find();
  bool found() const { return engine_ && handbrake_ && gear_; }

  // A finger on a button: false (nothing happens) when it does not show or is disabled.
  static bool Press(engine::Button* button);

  bool PressEngine();
  bool PressHandbrake();
  bool PressHorn();
  // The engine key's and the handbrake lever's shown state.
  bool engineKeyOn() const;
  bool handbrakeOn() const;
  // The gear lever: −1 R, 0 N, 1 D. False when it cannot be moved.
  bool SetGear(int gear);
  int gear() const;

  // Pedals 0…1 and steering −1…1 (+1 right), held until changed.
  void Drive(float steer, float gas, float brake);

 private:
  engine::Ref<ButtonEngine> engine_;
  engine::Ref<ButtonHandbrake> handbrake_;
  engine::Ref<SliderGear> gear_;
  engine::Ref<InputTypeArrow> arrow_;
  engine::Ref<InputTypeSteer> steer_;
  engine::Ref<engine::Button> horn_;
};

}  // namespace game
