#pragma once
#include <vector>

#include "game/ui/KeyboardNavigator.h"

namespace game::lobby {

// Keyboard use of the lobby's screens: the shared navigator, whose first key lands on the start
// button when it can be pressed. Esc is the lobby's own (it closes the top window, or is the back
// key).
class LobbyKeyboard : public KeyboardNavigator {
 protected:
  engine::Selectable* FirstFocus(const std::vector<engine::Selectable*>& reachable, int step) override;
};

}  // namespace game::lobby
