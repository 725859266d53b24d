#include "game/gameplay/GameplayReloader.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

void GameplayReloader::BuildScene(engine::Scene&) {
  engine::GameObject::Create("GameplayReloader").AddComponent<GameplayReloader>();
}

void GameplayReloader::Start() {
  Invoke("GotoPlay", kDelay, [this] { GotoPlay(); });
}

void GameplayReloader::GotoPlay() { engine::SceneManager::LoadSceneAsync("Gameplay"); }

}  // namespace game
