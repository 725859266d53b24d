#pragma once
#include "engine/Object.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class ControlPanel;

// What the autopilot touches: the drive's driver's seat (ControlPanel), which works the very
// controls a finger does, so everything it does shows on the HUD and is refused where a finger
// would miss. Buttons outside the seat (result windows, adverts, the fuel window) are pressed the
// same way.
class PlayerHands {
 public:
  // Takes the seat of the running drive; false while there is none.
  bool Find();
  bool found() const { return static_cast<bool>(panel_); }

  // A finger on a button: false (nothing happens) when it does not show or is disabled.
  static bool Press(engine::Button* button);

  bool PressEngine();
  bool PressHandbrake();
  bool PressHorn();
  // What the vehicle's controls are set to (what the engine key, the handbrake lever and the
  // gear lever show): the engine, the handbrake and the gear, −1 R, 0 N, 1 D.
  bool engineOn() const;
  bool handbrakeOn() const;
  int gear() const;
  // Moves the gear lever; false when it cannot be moved.
  bool SetGear(int gear);

  // Pedals 0…1 and steering −1…1 (+1 right), held until changed.
  void Drive(float steer, float gas, float brake);

 private:
  engine::Ref<ControlPanel> panel_;
};

}  // namespace game
