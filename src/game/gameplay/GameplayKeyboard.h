#pragma once
#include "engine/Object.h"
#include "game/ui/KeyboardNavigator.h"

namespace game {

class GameManagerUI;

// Keyboard use of the drive's windows (pause, finish, failure, fuel, settings): while one covers
// the HUD, Tab and the arrows move the highlight over its buttons and Enter or Space presses.
// While the player drives the keys are the driving controls', so the navigator stays out of it.
class GameplayKeyboard : public KeyboardNavigator {
 public:
  engine::Ref<GameManagerUI> hud;

 protected:
  bool Listening() override;
};

}  // namespace game
