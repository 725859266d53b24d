#include "game/gameplay/GameplayKeyboard.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "game/gameplay/GameManagerUI.h"

namespace game {

bool GameplayKeyboard::Listening() {
  GameManagerUI* ui = hud.get();
  engine::Button* pause = ui ? ui->btnPause.get() : nullptr;
  if (!pause) return false;
  // Every window of the drive dims the screen over the HUD; the pause button is then out of reach.
  // A pause button hidden for another reason (the driver out of the bus) is not a window.
  return engine::UI::IsShowing(pause->gameObject()) && !CanReach(*pause);
}

}  // namespace game
