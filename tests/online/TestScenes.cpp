/*
 * Supplies the scenes the online tests run in: the game's own Boot and Login, a reduced Lobby and
 * an empty scene. RegisterScenes has to run before a scene is loaded by name. The Lobby reads the
 * stored save into the PlayerSave shared through the world's context and carries the sync and
 * inbox handlers, and ActiveScene tells a test how far the flow has come.
 */
#include "TestScenes.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "game/data/FileFailure.h"
#include "game/data/Pool.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/online/Register.h"
#include "game/online/SyncHandler.h"
#include "game/online/inbox/InboxHandler.h"
#include "game/online/scenes/BootScene.h"

namespace online_test {
namespace {

class LoadSave : public engine::Component {
 protected:
  void Awake() override {
    try {
      engine::World::Get().context().Get<game::PlayerSave>().Replace(game::Files::SecureLoad<game::GameData>(game::online::Register::kSaveFile, game::Prefs::UUID()));
    } catch (const game::FileFailure&) {
      // A save that cannot be loaded becomes null, so the Lobby still opens.
      engine::World::Get().context().Get<game::PlayerSave>().Replace(nullptr);
    }
    // Runs after either outcome, so the lookup by id never describes the previous save.
    engine::World::Get().context().Get<game::PlayerSave>().RebuildCustomDataById();
  }
};

void BuildTestLobby(engine::Scene&) {
  engine::GameObject& root = engine::GameObject::Create("Lobby");
  root.AddComponent<LoadSave>();
  root.AddComponent<game::online::SyncHandler>();
  root.AddComponent<game::online::InboxHandler>();
}

}  // namespace

void RegisterScenes() {
  engine::SceneRegistry::Register("Boot", game::online::BuildBootScene);
  engine::SceneRegistry::Register("Login", game::online::BuildLoginScene);
  engine::SceneRegistry::Register("Lobby", BuildTestLobby);
  engine::SceneRegistry::Register("Empty", [](engine::Scene&) {});
}

std::string ActiveScene() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  // With no active scene the empty name matches no awaited scene.
  return scene ? scene->name() : "";
}

}  // namespace online_test
