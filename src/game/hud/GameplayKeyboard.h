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
  GameplayKeyboard() = default;
  explicit GameplayKeyboard(GameManagerUI* hud) : hud_(hud) {}

 protected:
  bool Listening() override;

 private:
  engine::Ref<GameManagerUI> hud_;
  bool Covered();
  // Whether a window covers the HUD is a walk over the interface; it is asked twice a frame, so
  // the answer is kept for the frame. While nothing covers the HUD it is asked again only when a
  // key goes down, the screen changes size, or something that can be hit was shown or hidden
  // (every window of the drive opens that way); once covered, every frame, so a window closing
  // in any way lets the keys go at once.
  long checkedFrame_ = -1;
  bool checked_ = false;
  unsigned hitVersion_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool covered_ = false;
};

}  // namespace game
