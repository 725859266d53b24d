#pragma once
#include "game/lobby/LobbyWindows.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game::lobby {

// The "Lobby" scene: the showroom, the lobby canvas with the main menu, the mode and route
// window, the profile dialog and the windows the scene is registered with, and the lobby's
// controller with the server sync and the inbox fetch beside it. The open lobby's windows are
// held in its world's context (LobbyWindows::In).
class LobbyScene {
 public:
  static constexpr const char* kName = "Lobby";
  static void Build(engine::Scene& scene, const LobbyWindowBuilders& windows);
  // The windows every lobby has: the inbox, the settings, the garage and the gift window.
  static LobbyWindowBuilders StandardWindows();
  // Registers the scene with `windows` (once per process at start-up; again replaces it, which
  // is how a test gives a lobby windows of its own).
  static void Register(LobbyWindowBuilders windows = StandardWindows());
};

}  // namespace game::lobby
