#pragma once

namespace game::lobby {

// Registers the garage ("garage") and the gift window ("gift") with LobbyWindows, so every
// "Lobby" scene built afterwards has them and the main menu's garage and gift buttons open them.
// The scene registry calls this once at start-up while it registers the "Lobby" scene; calling it
// again only replaces the builders with the same ones.
void RegisterGarageWindows();

}  // namespace game::lobby
