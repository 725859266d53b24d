#pragma once
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/DriveSession.h"
#include "vehicle/DriveControls.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ButtonEngine;
class ButtonHandbrake;
class CanvasVehicle;
class InputTypeAnalog;
class InputTypeArrow;
class InputTypeSteer;
class SliderGear;

// The driver's seat for programs: the keyboard, game controllers and the autopilot drive the
// minibus through it, and it works the very same controls a finger does (it presses the buttons,
// moves the gear lever, holds the pedals and turns the steering layout that shows), so the HUD
// always shows what was done. A press is refused, as a finger's would miss, when the control is
// hidden or not interactable. It sits on the controls' root canvas; Current() finds it.
class ControlPanel : public engine::Component, public UsesDriveSession {
 public:
  enum class Layout { None, Arrow, Wheel, Analog };
  enum class Dash { IndicatorLeft, IndicatorRight, Hazard, Wiper, Headlight, Horn };

  // The controls it works, given when it is made.
  struct Widgets {
    engine::Ref<ButtonEngine> engineKey;
    engine::Ref<ButtonHandbrake> handbrake;
    engine::Ref<SliderGear> gear;
    engine::Ref<InputTypeArrow> arrow;
    engine::Ref<InputTypeSteer> steer;
    engine::Ref<InputTypeAnalog> analog;
    engine::Ref<CanvasVehicle> dashboard;
    engine::Ref<engine::Button> btnDriverOut;
    engine::Ref<engine::Button> btnDriverIn;
  };

  explicit ControlPanel(Widgets widgets = {}) : w_(std::move(widgets)) {}

  // The panel of the running drive, or null outside one.
  static ControlPanel* Current();

  // What the controls are set to: the player's vehicle's DriveControls (engine, gear,
  // handbrake, dashboard), or null while there is no vehicle. The widgets show it.
  vehicle::DriveControls* controls() const { return controls_.get(); }
  // Binds every control to `controls` (the player's vehicle's, as it changes).
  void Bind(vehicle::DriveControls* controls);

  // Engine key and handbrake lever: a press that flips them.
  bool PressEngine();
  bool PressHandbrake();
  // Gear lever: −1 reverse, 0 neutral, +1 drive.
  bool MoveGear(int gear);
  // Pedals, 0 (released) … 1 (floored); a finger on a pedal is 1.
  void Gas(float v);
  void Brake(float v);
  // Steering −1 (full left) … +1 (full right) on whichever layout shows: the arrows pass it on,
  // the wheel and the stick turn to it and hold there until LetGoSteering.
  void Steer(float v);
  // All three at once, as two hands and a foot do in the same moment.
  void Drive(float steering, float gas, float brake);
  void LetGoSteering();
  Layout ActiveLayout() const;
  // Dashboard row.
  bool Press(Dash button);
  // Stepping out (only offered while the handbrake is on) and back in.
  bool PressDriverOut();
  bool PressDriverIn();

  // Presses a button as a finger would: only when it shows and can be used.
  static bool Press(engine::Button* button);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Gas(float v, Layout layout);
  void Brake(float v, Layout layout);
  void Steer(float v, Layout layout);

  // engine::UI::IsShowing for one object, asked again only when what it is made of may have
  // changed. The object's own activity (and so its parents') is read every time; which canvas is
  // its root and whether that canvas is on move UIBehaviour::hitVersion; its parents and their
  // scales move the versions of the transforms from it up, compared one by one from the object.
  class ShowingCache {
   public:
    bool Showing(const engine::GameObject& go);

   private:
    engine::Ref<const engine::GameObject> object_;
    unsigned hitVersion_ = 0;
    std::vector<std::pair<const engine::Transform*, unsigned>> chain_;  // the object's transform first
    bool showing_ = false;
  };
  // A layout shows when its component is on and its object shows; the settings switch them.
  template <class T>
  bool Shows(const engine::Ref<T>& layout, ShowingCache& cache) const {
    return layout && layout->isActiveAndEnabled() && cache.Showing(layout->gameObject());
  }
  mutable ShowingCache wheelShows_, stickShows_, arrowsShow_;
  Widgets w_;
  engine::Ref<vehicle::DriveControls> controls_;
  int vehicleListener_ = 0;
};

}  // namespace game
