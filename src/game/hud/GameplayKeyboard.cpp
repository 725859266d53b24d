#include "game/hud/GameplayKeyboard.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBehaviour.h"
#include "game/hud/GameManagerUI.h"

namespace game {

bool GameplayKeyboard::Listening() {
  long frame = engine::Time::frameCount();
  if (frame == checkedFrame_) return covered_;
  checkedFrame_ = frame;
  unsigned version = engine::UIBehaviour::hitVersion();
  int width = engine::Screen::width(), height = engine::Screen::height();
  // A window shown by other means than switching something on (scaled up, moved in) is found by
  // the first key pressed over it, which is when the keys' owner matters.
  bool due = covered_ || !checked_ || version != hitVersion_ || width != screenWidth_ || height != screenHeight_ ||
             engine::Input::anyKeyDown();
  if (!due) return covered_;
  covered_ = Covered();
  checked_ = true;
  hitVersion_ = version;
  screenWidth_ = width;
  screenHeight_ = height;
  return covered_;
}

bool GameplayKeyboard::Covered() {
  GameManagerUI* ui = hud_.get();
  engine::Button* pause = ui ? ui->parts().pause.get() : nullptr;
  if (!pause) return false;
  // Every window of the drive dims the screen over the HUD; the pause button is then out of reach.
  // A pause button hidden for another reason (the driver out of the bus) is not a window.
  return engine::UI::IsShowing(pause->gameObject()) && !CanReach(*pause);
}

}  // namespace game
