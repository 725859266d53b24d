#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game::lobby {

// The "Lobby" scene: the showroom, the lobby canvas with the main menu, the mode and route
// window, the profile dialog and every window registered in LobbyWindows, and the lobby's
// controller with the server sync and the inbox fetch beside it.
class LobbyScene {
 public:
  static constexpr const char* kName = "Lobby";
  static void Build(engine::Scene& scene);
  // Registers the scene and the lobby's inbox window (once per process; again is harmless).
  static void Register();
};

}  // namespace game::lobby
