/*
 * Clears both Pool references in Start, so the "Gameplay" scene, which GotoPlay loads
 * asynchronously after kDelay, does not begin with handles left by the previous drive.
 */
#include "game/gameplay/GameplayReloader.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/data/Pool.h"

namespace game {

void GameplayReloader::BuildScene(engine::Scene&) {
  engine::GameObject::Create("GameplayReloader").AddComponent<GameplayReloader>();
}

void GameplayReloader::Start() {
  Pool::GameManager.reset();
  Pool::PlayerCar.reset();
  Invoke("GotoPlay", kDelay, [this] { GotoPlay(); });
}

void GameplayReloader::GotoPlay() { engine::SceneManager::LoadSceneAsync("Gameplay"); }

}  // namespace game
