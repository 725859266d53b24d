#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Button;
class Context;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {
class Cameras;
class VehicleSpawner;
}  // namespace game

namespace game::lobby {

class LobbyWindows;

// What a window builder gets from the lobby scene while it is being built: the scene, the lobby's
// UI canvas (the "Canvas" root; build your window under it, e.g. "Canvas/CanvasGarage"), the
// showroom's spawner and cameras, the main-menu button that opens the window (for a notification
// dot, say) and the lobby's windows (to Track the panels inside yours). The spawner's display
// models exist by then.
struct LobbyWindowContext {
  engine::Scene& scene;
  engine::Transform& canvas;
  engine::Ref<VehicleSpawner> spawner;
  engine::Ref<Cameras> cameras;
  engine::Ref<engine::Button> menuButton;
  LobbyWindows& windows;
};

// What the lobby needs back from a built window: how to show it, and optionally its close button
// (the main menu adds "show the banner again" beside the window's own close handler, as it does
// for the garage).
struct LobbyWindow {
  std::function<void()> show;
  engine::Ref<engine::Button> closeButton;
};

using LobbyWindowBuilder = std::function<LobbyWindow(LobbyWindowContext&)>;
// The windows a lobby scene builds beside its own, by name. The scene is registered with them
// (LobbyScene::Register), so every lobby built afterwards, in any world, has the same ones.
using LobbyWindowBuilders = std::map<std::string, LobbyWindowBuilder>;

// The windows of the lobby that is open in a world, held in that world's context: the garage,
// the gift window, the inbox and the settings (built from the scene's LobbyWindowBuilders after
// the showroom and the main menu, in name order), and the ones the scene builds itself. The
// menu's buttons open them:
//
//   "garage"    btnGarage (also hides the banner; its closeButton shows the banner again)
//   "gift"      btnGift
//   "inbox"     btnInbox
//   "settings"  btnSetting
//
// A menu button whose window the scene was not given only plays its click. Other names may be
// given too; they are built the same way and can be opened with Open(name).
class LobbyWindows {
 public:
  static constexpr const char* kGarage = "garage";
  static constexpr const char* kGift = "gift";
  static constexpr const char* kInbox = "inbox";
  static constexpr const char* kSettings = "settings";

  static LobbyWindows& In(engine::Context& ctx);

  // Shows the named window of the lobby that is open now. False (and nothing happens) when no
  // lobby is open or the window was not built in it.
  bool Open(const std::string& name);

  // Used by the lobby scene. BuildAll builds every one of `builders` under `context.canvas`, in
  // name order, each given the menu button `menuButtonFor(name)`; the windows are then the open
  // lobby's until its canvas goes. Track adds a window built by the scene itself (the mode and
  // profile windows), so that Esc can close it too. A name with a dot ("garage.route") is a panel
  // inside the window before the dot, with a close button of its own: Esc closes it first.
  std::map<std::string, LobbyWindow> BuildAll(
      const LobbyWindowBuilders& builders, const LobbyWindowContext& context,
      const std::function<engine::Ref<engine::Button>(const std::string&)>& menuButtonFor);
  void Track(const std::string& name, LobbyWindow window);
  // Presses the close button of the open lobby's top-most window that shows one a player could
  // press (nothing covers it). False when no such window is open.
  bool CloseTopmost();
  // A window of the open lobby shows its close button: the window is open.
  bool AnyOpen() const;
  // The open lobby's windows that Open can show, in name order (panels inside them have none).
  std::vector<std::string> Names() const;

 private:
  bool IsOpen() const { return static_cast<bool>(canvas_); }

  // The open lobby's canvas: its windows belong to it while it lives.
  engine::Ref<engine::GameObject> canvas_;
  std::map<std::string, LobbyWindow> windows_;
};

}  // namespace game::lobby
