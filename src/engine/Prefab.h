#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Scene;
class Transform;

// A template that builds a fresh object tree: the factory receives the scene to build in and the
// parent to attach to (may be null) and returns the root it made.
using Prefab = std::function<GameObject&(Scene&, Transform* parent)>;

GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
