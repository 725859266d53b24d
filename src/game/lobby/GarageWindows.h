#pragma once
#include "game/lobby/LobbyWindows.h"

namespace game::lobby {

// Adds the garage ("garage") and the gift window ("gift") to `windows`, the windows a "Lobby"
// scene is registered with, so the main menu's garage and gift buttons open them. Any builders of
// the same names are replaced.
void AddGarageWindows(LobbyWindowBuilders& windows);

}  // namespace game::lobby
