#pragma once
#include "engine/Object.h"

namespace engine {
class Button;
}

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
  // The engine key's and the handbrake lever's shown state.
  bool engineKeyOn() const;
  bool handbrakeOn() const;
  // The gear lever: −1 R, 0 N, 1 D. False when it cannot be moved.
  bool SetGear(int gear);
  int gear() const;

  // Pedals 0…1 and steering −1…1 (+1 right), held until changed.
  void Drive(float steer, float gas, float brake);

 private:
  engine::Ref<ControlPanel> panel_;
};

}  // namespace game
