/*
 * Gives the keyboard's first focus to the menu's start button if it is among the reachable
 * controls; with no menu, no such button or an unreachable one, the shared navigator chooses.
 */
#include "game/lobby/LobbyKeyboard.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/lobby/CanvasMainMenu.h"

namespace game::lobby {

engine::Selectable* LobbyKeyboard::FirstFocus(const std::vector<engine::Selectable*>& reachable, int step) {
  auto* menu = engine::FindObjectOfType<CanvasMainMenu>();
  engine::Selectable* start = menu ? menu->parts().btnStart.get() : nullptr;
  if (start && std::find(reachable.begin(), reachable.end(), start) != reachable.end()) return start;
  return KeyboardNavigator::FirstFocus(reachable, step);
}

}  // namespace game::lobby
