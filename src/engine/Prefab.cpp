/*
 * Builds an object tree by calling the prefab's factory with the parent's scene, or without a
 * parent, the scene being built, or else the active one.
 */
#include "engine/Prefab.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
  World& world = World::Get();
  Scene* scene = parent ? parent->gameObject().scene()
                        : (world.buildingScene() ? world.buildingScene() : world.activeScene());
  BuildScope scope;
  return prefab(*scene, parent);
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  // This scope outlasts the one inside the nested call and closes only after the position is set.
  BuildScope scope;  // Awake sees the final position
  GameObject& go = Instantiate(prefab, parent);
  go.transform().SetPositionAndRotation(position, rotation);
  return go;
}

}  // namespace engine
