#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Button;
class Scene;
class Transform;
}  // namespace engine

namespace game {
class Cameras;
class VehicleSpawner;
}  // namespace game

namespace game::lobby {

// What a window builder gets from the lobby scene while it is being built: the scene, the lobby's
// UI canvas (the "Canvas" root; build your window under it, e.g. "Canvas/CanvasGarage"), the
// showroom's spawner and cameras, and the main-menu button that opens the window (for a
// notification dot, say). The spawner's display models exist by then.
struct LobbyWindowContext {
  engine::Scene& scene;
  engine::Transform& canvas;
  engine::Ref<VehicleSpawner> spawner;
  engine::Ref<Cameras> cameras;
  engine::Ref<engine::Button> menuButton;
};

// What the lobby needs back from a built window: how to show it, and optionally its close button
// (the main menu adds "show the banner again" beside the window's own close handler, as it does
// for the garage).
struct LobbyWindow {
  std::function<void()> show;
  engine::Ref<engine::Button> closeButton;
};

using LobbyWindowBuilder = std::function<LobbyWindow(LobbyWindowContext&)>;

// The windows of the lobby that live outside the main menu's own files: the garage, the gift
// window and the inbox. Their owners register a builder once per process (the scene registry
// does it at start-up, tests in their fixture); every "Lobby" scene then builds each registered
// window after the showroom and the main menu, in name order, and the menu's buttons open them:
//
//   "garage"    btnGarage (also hides the banner; its closeButton shows the banner again)
//   "gift"      btnGift
//   "inbox"     btnInbox
//   "settings"  btnSetting
//
// A menu button whose window is not registered only plays its click. Other names may be
// registered too; they are built the same way and can be opened with Open(name).
class LobbyWindows {
 public:
  static constexpr const char* kGarage = "garage";
  static constexpr const char* kGift = "gift";
  static constexpr const char* kInbox = "inbox";
  static constexpr const char* kSettings = "settings";

  // Replaces any builder registered under the same name.
  static void Register(const std::string& name, LobbyWindowBuilder builder);
  static void Unregister(const std::string& name);
  static bool IsRegistered(const std::string& name);
  static const std::map<std::string, LobbyWindowBuilder>& Builders();

  // Shows the named window of the lobby scene that is open now. False (and nothing happens) when
  // no lobby is open or the window was not built in it.
  static bool Open(const std::string& name);

  // Used by the lobby scene. BuildAll builds every registered window under `context.canvas`, in
  // name order, each given the menu button `menuButtonFor(name)`; the windows are then the open
  // lobby's until its canvas goes. Track adds a window built by the scene itself (the mode and
  // profile windows), so that Esc can close it too. A name with a dot ("garage.route") is a panel
  // inside the window before the dot, with a close button of its own: Esc closes it first.
  static std::map<std::string, LobbyWindow> BuildAll(
      const LobbyWindowContext& context,
      const std::function<engine::Ref<engine::Button>(const std::string&)>& menuButtonFor);
  static void Track(const std::string& name, LobbyWindow window);
  // Presses the close button of the open lobby's top-most window that shows one a player could
  // press (nothing covers it). False when no such window is open.
  static bool CloseTopmost();
  // A window of the open lobby shows its close button: the window is open.
  static bool AnyOpen();
  // The open lobby's windows that Open can show, in name order (panels inside them have none).
  static std::vector<std::string> Names();
};

}  // namespace game::lobby
