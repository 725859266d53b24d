#include "game/lobby/LobbyWindows.h"

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"

namespace game::lobby {

namespace {

std::map<std::string, LobbyWindowBuilder>& Registry() {
  static std::map<std::string, LobbyWindowBuilder> builders;
  return builders;
}

// The windows of the lobby scene that is open now; they belong to it while its canvas lives.
struct OpenLobby {
  engine::Ref<engine::GameObject> canvas;
  std::map<std::string, LobbyWindow> windows;
};

OpenLobby& Current() {
  static OpenLobby open;
  return open;
}

bool IsOpen() { return static_cast<bool>(Current().canvas); }

// A player could press it now: it shows and nothing is drawn over its centre.
bool Pressable(engine::Button& button) {
  if (!button.IsInteractable()) return false;
  glm::vec2 centre;
  if (!engine::UI::WindowCenter(button.gameObject(), centre)) return false;
  engine::GameObject* hit = engine::UI::HitTest(centre);
  return hit && hit->GetComponentInParent<engine::Button>() == &button;
}

}  // namespace

void LobbyWindows::Register(const std::string& name, LobbyWindowBuilder builder) {
  Registry()[name] = std::move(builder);
}

void LobbyWindows::Unregister(const std::string& name) { Registry().erase(name); }

bool LobbyWindows::IsRegistered(const std::string& name) { return Registry().count(name) != 0; }

const std::map<std::string, LobbyWindowBuilder>& LobbyWindows::Builders() { return Registry(); }

bool LobbyWindows::Open(const std::string& name) {
  if (!IsOpen()) return false;
  auto it = Current().windows.find(name);
  if (it == Current().windows.end() || !it->second.show) return false;
  it->second.show();
  return true;
}

std::map<std::string, LobbyWindow> LobbyWindows::BuildAll(
    const LobbyWindowContext& context,
    const std::function<engine::Ref<engine::Button>(const std::string&)>& menuButtonFor) {
  OpenLobby& open = Current();
  open.canvas = &context.canvas.gameObject();
  open.windows.clear();
  // A copy: a builder may register another window while it runs.
  auto builders = Registry();
  for (auto& [name, builder] : builders) {
    if (!builder) continue;
    LobbyWindowContext own{context.scene, context.canvas, context.spawner, context.cameras,
                           menuButtonFor ? menuButtonFor(name) : engine::Ref<engine::Button>()};
    open.windows[name] = builder(own);
  }
  return open.windows;
}

void LobbyWindows::Track(const std::string& name, LobbyWindow window) {
  if (!IsOpen()) {
    engine::Log::Warning("LobbyWindows: no lobby open to keep the window " + name);
    return;
  }
  Current().windows[name] = std::move(window);
}

bool LobbyWindows::CloseTopmost() {
  if (!IsOpen()) return false;
  // Panels inside a window ("garage.route") first: they close before the window around them.
  for (bool panels : {true, false}) {
    for (auto& [name, window] : Current().windows) {
      if ((name.find('.') != std::string::npos) != panels) continue;
      engine::Button* close = window.closeButton.get();
      if (close && Pressable(*close)) {
        close->onClick.Invoke();
        return true;
      }
    }
  }
  return false;
}

bool LobbyWindows::AnyOpen() {
  if (!IsOpen()) return false;
  for (auto& [name, window] : Current().windows) {
    engine::Button* close = window.closeButton.get();
    if (close && engine::UI::IsShowing(close->gameObject())) return true;
  }
  return false;
}

std::vector<std::string> LobbyWindows::Names() {
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  for (auto& [name, window] : Current().windows)
    if (window.show) names.push_back(name);
  return names;
}

}  // namespace game::lobby
