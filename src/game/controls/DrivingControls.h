#pragma once

namespace game {

class ButtonEngine;
class ButtonHandbrake;
class CanvasVehicle;
class GameManagerUI;
class InputTypeArrow;
class InputTypeChooser;
class InputTypeSteer;
class KeyboardDriving;
class MySteerInput;
class SliderGear;

// Builds the driving controls as a root canvas "CanvasControls" under the HUD's canvas, and wires
// the HUD's step-out and step-in buttons. Object paths (for taps and tests):
//   CanvasControls/Dashboard/btnIndicatorLeft, btnIndicatorRight, btnHazard, btnWiper,
//     btnHeadlight, btnHorn (icons: <button>/off, <button>/on; headlight: off, low, high),
//     textSpeed, sliderFuel (fill: sliderFuel/Fill), sliderHealth (…/Fill)   (CanvasVehicle)
//   CanvasControls/btnEngine (ButtonEngine), CanvasControls/btnHandbrake (ButtonHandbrake)
//   CanvasControls/SliderGear (SliderGear, label SliderGear/textGear)
//   CanvasControls/InputType/TypeArrow/btnLeft, btnRight, btnGas, btnBrake  (InputTypeArrow)
//   CanvasControls/InputType/TypeSteer/SteeringWheel (MySteerInput, InputTypeSteer),
//     …/TypeSteer/btnGas, btnBrake
// KeyboardDriving sits on CanvasControls.
class DrivingControls {
 public:
  static constexpr int kSortOrder = 5;
  struct Parts {
    CanvasVehicle* dashboard;
    ButtonEngine* engine;
    ButtonHandbrake* handbrake;
    SliderGear* gear;
    InputTypeChooser* chooser;
    InputTypeArrow* arrow;
    InputTypeSteer* steer;
    MySteerInput* wheel;
    KeyboardDriving* keyboard;
  };
  static Parts Build(GameManagerUI& hud);
};

}  // namespace game
