/*
 * Stores the two static build functions in the caller's map, uncalled, under the names
 * LobbyWindows uses.
 */
#include "game/lobby/GarageWindows.h"

#include "game/lobby/CanvasGarage.h"
#include "game/lobby/CanvasGift.h"

namespace game::lobby {

void AddGarageWindows(LobbyWindowBuilders& windows) {
  windows[LobbyWindows::kGarage] = CanvasGarage::BuildWindow;
  windows[LobbyWindows::kGift] = CanvasGift::BuildWindow;
}

}  // namespace game::lobby
