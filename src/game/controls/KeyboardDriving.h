#pragma once
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace game {

class GameManagerUI;
class InputTypeArrow;
class InputTypeSteer;

// Keyboard and game-controller driving. Every key works through the touch control it stands for
// (the same button press, the same gear lever, the same steering wheel), so the dashboard shows
// the same state whichever was used. Keys follow src/render/KeyLayout.md; the analog axes "Steer",
// "Throttle" and "Brake" combine with the keys, the larger magnitude winning. Pedals and steering
// are written only when they change, so a finger on a pedal is not overwritten by idle keys.
class KeyboardDriving : public engine::Component {
 public:
  engine::Ref<InputTypeArrow> arrow;
  engine::Ref<InputTypeSteer> steer;
  engine::Ref<engine::Slider> gear;
  engine::Ref<engine::Button> btnEngine;
  engine::Ref<engine::Button> btnHandbrake;
  engine::Ref<engine::Button> btnIndicatorLeft;
  engine::Ref<engine::Button> btnIndicatorRight;
  engine::Ref<engine::Button> btnHazard;
  engine::Ref<engine::Button> btnWiper;
  engine::Ref<engine::Button> btnHeadlight;
  engine::Ref<engine::Button> btnHorn;
  engine::Ref<engine::Button> btnCamera;
  engine::Ref<engine::Button> btnPause;
  engine::Ref<engine::Button> btnResume;
  engine::Ref<GameManagerUI> hud;

 protected:
  void Update() override;

 private:
  // Presses a button as a finger would: only when it shows and can be used.
  static bool Press(engine::Button* b);
  void Pedals();
  float lastSteer_ = 0;
  float lastGas_ = 0;
  float lastBrake_ = 0;
};

}  // namespace game
