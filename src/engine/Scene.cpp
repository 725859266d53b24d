/*
 * Finds a scene's roots by scanning the whole world's object list, so a call costs time in
 * proportion to the objects alive.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (GameObject* go : World::Get().objects())
    if (go->scene() == this && !go->transform().parent()) roots.push_back(go);
  return roots;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

}  // namespace engine
