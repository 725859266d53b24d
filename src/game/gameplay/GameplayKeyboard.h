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

 private:
  bool Covered();
  // Whether a window covers the HUD is a walk over the interface; it is asked twice a frame, so
  // the answer is kept for the frame. While nothing covers the HUD and no key is pressed it is
  // asked again only every tenth of a second; once covered, every frame, as before.
  long checkedFrame_ = -1;
  float checkedAt_ = -1.0f;
  bool covered_ = false;
};

}  // namespace game
