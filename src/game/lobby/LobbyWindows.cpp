/*
 * Keeps the open lobby's windows by name and works them through two handles: a function that shows
 * the window and its close button. BuildAll ties the map to a canvas, and the other operations
 * first check that this canvas still lives, so entries left from a lobby that has gone are not
 * used. Whether a window is open is not stored but read from its close button on screen.
 */
#include "game/lobby/LobbyWindows.h"

#include <glm/glm.hpp>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"

namespace game::lobby {

namespace {

// A player could press it now: it shows and nothing is drawn over its centre.
bool Pressable(engine::Button& button) {
  if (!button.IsInteractable()) return false;
  glm::vec2 centre;
  if (!engine::UI::WindowCenter(button.gameObject(), centre)) return false;
  engine::GameObject* hit = engine::UI::HitTest(centre);
  // The hit may be an icon or caption inside the button, hence the search through its parents.
  // Another button on top gives a different result and so counts as covering it.
  return hit && hit->GetComponentInParent<engine::Button>() == &button;
}

}  // namespace

LobbyWindows& LobbyWindows::In(engine::Context& ctx) { return ctx.Get<LobbyWindows>(); }

bool LobbyWindows::Open(const std::string& name) {
  if (!IsOpen()) return false;
  auto it = windows_.find(name);
  if (it == windows_.end() || !it->second.show) return false;
  it->second.show();
  return true;
}

std::map<std::string, LobbyWindow> LobbyWindows::BuildAll(
    const LobbyWindowBuilders& builders, const LobbyWindowContext& context,
    const std::function<engine::Ref<engine::Button>(const std::string&)>& menuButtonFor) {
  // Both steps come before the loop because a builder may call Track for its own panels: without
  // the canvas they would be refused, and a later clear would drop them.
  canvas_ = &context.canvas.gameObject();
  windows_.clear();
  for (const auto& [name, builder] : builders) {
    // Calling an empty std::function would throw, so such an entry is passed over.
    if (!builder) continue;
    LobbyWindowContext own{context.scene,
                           context.canvas,
                           context.spawner,
                           context.cameras,
                           menuButtonFor ? menuButtonFor(name) : engine::Ref<engine::Button>(),
                           *this};
    windows_[name] = builder(own);
  }
  // A copy: windows tracked after this don't appear in the caller's map.
  return windows_;
}

void LobbyWindows::Track(const std::string& name, LobbyWindow window) {
  if (!IsOpen()) {
    engine::Log::Warning("LobbyWindows: no lobby open to keep the window " + name);
    return;
  }
  windows_[name] = std::move(window);
}

bool LobbyWindows::CloseTopmost() {
  if (!IsOpen()) return false;
  // Panels inside a window ("garage.route") first: they close before the window around them.
  for (bool panels : {true, false}) {
    for (auto& [name, window] : windows_) {
      // The first pass takes names with a dot, the second the rest, so "inbox.detail" is tried
      // before "inbox". Within a pass the order is alphabetical.
      if ((name.find('.') != std::string::npos) != panels) continue;
      engine::Button* close = window.closeButton.get();
      if (close && Pressable(*close)) {
        close->onClick.Invoke();
        // One press closes one window, and the loop isn't continued after a handler that may have
        // changed the map.
        return true;
      }
    }
  }
  return false;
}

bool LobbyWindows::AnyOpen() const {
  if (!IsOpen()) return false;
  for (const auto& [name, window] : windows_) {
    engine::Button* close = window.closeButton.get();
    // Showing is enough here, unlike in CloseTopmost: a window covered by another still counts as
    // open.
    if (close && engine::UI::IsShowing(close->gameObject())) return true;
  }
  return false;
}

std::vector<std::string> LobbyWindows::Names() const {
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  for (const auto& [name, window] : windows_)
    if (window.show) names.push_back(name);
  return names;
}

}  // namespace game::lobby
