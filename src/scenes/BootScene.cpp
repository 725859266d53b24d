/*
 * Builds the boot and login scenes by handing over to the builders in game::online, after setting
 * up the shared objects for boot.
 */
#include "scenes/BootScene.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/autopilot/PopupAutopilot.h"
#include "game/data/PlayRun.h"
#include "game/online/GlobalUiAdapter.h"
#include "game/online/scenes/BootScene.h"
#include "game/ui/BootObjects.h"

namespace scenes {

void BuildBootScene(engine::Scene& scene) {
  // The persistent layer first (catalog, popups, sounds, ads), so the launcher finds it awake.
  game::BootObjects::Create();
  // Installed before the online builder runs, so the adapter is already in place for it.
  game::online::OnlineUi::Install(engine::World::Get().context(), std::make_shared<game::online::GlobalUiAdapter>());
  // The qualifier matters: a plain BuildBootScene here would call itself.
  game::online::BuildBootScene(scene);
  if (game::PlayRun::In(engine::World::Get().context()).Autopilot())
    engine::GameObject::Create("PopupAutopilot").AddComponent<game::PopupAutopilot>();
}

void BuildLoginScene(engine::Scene& scene) { game::online::BuildLoginScene(scene); }

}  // namespace scenes
