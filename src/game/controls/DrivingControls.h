#pragma once

namespace engine {
class Button;
}

namespace game {

class AnalogStick;
class ButtonEngine;
class ButtonHandbrake;
class CanvasVehicle;
class ControlPanel;
class GameManagerUI;
class InputTypeAnalog;
class InputTypeArrow;
class InputTypeChooser;
class InputTypeSteer;
class KeyboardDriving;
class MySteerInput;
class SliderGear;
class TouchControlsVisibility;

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
//   CanvasControls/InputType/TypeAnalog/Stick (AnalogStick, knob Stick/Knob), …/btnGas, btnBrake
//     (InputTypeAnalog on TypeAnalog)
// ControlPanel, KeyboardDriving and TouchControlsVisibility (which hides InputType and the gear
// lever while keys or a controller drive) sit on CanvasControls.
//
// Driving from a program (the autopilot, a test, a controller): take ControlPanel::Current()
// (or Parts::panel) once the drive's scene is built, and act like a player through it:
//   panel->PressEngine();                 // engine key
//   panel->MoveGear(1);                   // gear lever: 1 D, 0 N, −1 R
//   panel->PressHandbrake();              // handbrake lever
//   panel->Gas(1); panel->Gas(0);         // pedal held down / let up (0…1 for a trigger)
//   panel->Brake(v);
//   panel->Steer(v);                      // −1…+1 on the layout that shows; the wheel and the
//   panel->LetGoSteering();               //   stick hold there until let go, then centre
//   panel->Press(ControlPanel::Dash::IndicatorLeft);   // dashboard row, also Hazard, Wiper,
//                                                      //   Headlight, Horn, IndicatorRight
//   panel->PressDriverOut(); panel->PressDriverIn();
// What they are set to is read from the vehicle: panel->controls() (vehicle::DriveControls:
// engineOn(), gear(), handbrakeOn(), indicators, headlight, wiper), which the widgets show.
// Presses return false when the control is hidden or not usable (as a finger would miss). The
// steering wheel publishes its value late in the frame from the previous frame's angle, so a
// turn reaches the vehicle two frames after Steer, the stick's one frame after; the arrows pass
// it on at once.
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
    InputTypeAnalog* analog;
    AnalogStick* stick;
    ControlPanel* panel;
    KeyboardDriving* keyboard;
    TouchControlsVisibility* visibility;
  };
  // `resetRoad`: the button that puts a stuck minibus back on the road, which a key presses too.
  static Parts Build(GameManagerUI& hud, engine::Button* resetRoad = nullptr);
};

}  // namespace game
