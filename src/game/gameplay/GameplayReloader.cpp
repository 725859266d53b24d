/*
 * Copies the drive choice from the scene's argument into the component, which hands it on to the
 * gameplay scene when its timer runs out; without an argument the default choice is passed.
 */
#include "game/gameplay/GameplayReloader.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace game {

void GameplayReloader::BuildScene(engine::Scene& scene) {
  auto& reloader = engine::GameObject::Create("GameplayReloader").AddComponent<GameplayReloader>();
  if (const DriveChoice* choice = scene.arg<DriveChoice>()) reloader.choice_ = *choice;
}

void GameplayReloader::Start() {
  Invoke("GotoPlay", kDelay, [this] { GotoPlay(); });
}

void GameplayReloader::GotoPlay() {
  engine::SceneManager::LoadSceneAsync("Gameplay", engine::LoadSceneMode::Single, choice_);
}

}  // namespace game
