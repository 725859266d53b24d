#include "game/gameplay/GameplayKeyboard.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "game/gameplay/GameManagerUI.h"

namespace game {

bool GameplayKeyboard::Listening() {
  long frame = engine::Time::frameCount();
  float now = engine::Time::unscaledTime();
  // While the player drives, nothing changes until a key goes down or a window opens over the
  // HUD; a window opened by a tap is found within a tenth of a second.
  bool due = covered_ || engine::Input::anyKeyDown() || checkedAt_ < 0 || now - checkedAt_ >= 0.1f || now < checkedAt_;
  if (frame != checkedFrame_ && due) {
    covered_ = Covered();
    checkedAt_ = now;
  }
  checkedFrame_ = frame;
  return covered_;
}

bool GameplayKeyboard::Covered() {
  GameManagerUI* ui = hud.get();
  engine::Button* pause = ui ? ui->btnPause.get() : nullptr;
  if (!pause) return false;
  // Every window of the drive dims the screen over the HUD; the pause button is then out of reach.
  // A pause button hidden for another reason (the driver out of the bus) is not a window.
  return engine::UI::IsShowing(pause->gameObject()) && !CanReach(*pause);
}

}  // namespace game
