/*
 * Forwards scene calls to the one World and turns its scene list into a view that hides the
 * DontDestroyOnLoad scene. Load and unload requests are only queued here; the returned operation
 * is filled in when World works through its queue.
 */
#include "engine/SceneManager.h"

#include "engine/World.h"

namespace engine {

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode,
                                                             std::any args) {
  return World::Get().RequestLoad(name, mode, std::move(args));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  return World::Get().RequestUnload(scene);
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }
bool SceneManager::SetActiveScene(Scene& scene) { return World::Get().SetActiveScene(scene); }

// The first match in list order wins when several scenes share a name.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : World::Get().scenes())
    if (s->name() == name && s.get() != &World::Get().dontDestroyScene()) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(World::Get().scenes().size()) - 1; }

// Indexes count only the visible scenes: with the hidden one first in the list, index 0 gives the
// second entry.
Scene* SceneManager::GetSceneAt(int index) {
  int i = 0;
  for (auto& s : World::Get().scenes()) {
    if (s.get() == &World::Get().dontDestroyScene()) continue;
    if (i++ == index) return s.get();
  }
  return nullptr;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return World::Get().sceneLoaded; }
Event<Scene&>& SceneManager::sceneUnloaded() { return World::Get().sceneUnloaded; }

}  // namespace engine
