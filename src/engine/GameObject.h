#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Check.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

// A game object's layer (0 … 31): reads as an int, and setting a new value tells whoever watches
// the object's transform (physics refilters the object's colliders at its next step).
class ObjectLayer {
 public:
  ObjectLayer(const ObjectLayer&) = delete;
  operator int() const { return value_; }
  ObjectLayer& operator=(int layer) {
    MINIBUS_CHECK(layer >= 0 && layer < 32, "a layer is 0 to 31", *this);
    if (layer != value_) {
      value_ = layer;
      owner_->Changed();
    }
    return *this;
  }
  // Copies the value only; the layer stays its own object's.
  ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }

 private:
  friend class GameObject;
  explicit ObjectLayer(Transform& owner) : owner_(&owner) {}
  Transform* owner_;
  int value_ = 0;
};

// A node of the scene: a name, tag, layer, active flag, one Transform and any number of
// components. Game objects are owned by the engine; create them with GameObject::Create (or a
// Prefab) and end them with Destroy.
class GameObject : public Object {
 public:
  // Creates an object in the scene being built, or else the active scene, under `parent` if given.
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  std::string tag = "Untagged";
  ObjectLayer layer{transform_};
  bool CompareTag(std::string_view t) const { return tag == t; }

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(*this, includeInactive, out);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Looks up "Root/Child/Grandchild" across loaded scenes; inactive objects are found too.
  static GameObject* Find(std::string_view path);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Object path from the root, for logs and tests.
  std::string path() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged(bool wasActive);
  void RefreshActive();
  void SetScene(Scene* scene);
  template <class T>
  static void CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !go.activeInHierarchy_) return;
    for (auto& c : go.components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
    for (Transform* child : go.transform_.children()) CollectInChildren<T>(child->gameObject(), includeInactive, out);
  }

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  size_t worldIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

// Ends an object at the end of this frame (children counts do not shrink before then).
void Destroy(Object& object);
void Destroy(Object* object);
// Destroy after `seconds` of game time.
void Destroy(GameObject& object, float seconds);
// Ends an object at once, with its OnDisable and OnDestroy.
void DestroyImmediate(Object& object);
// Keeps a root object (and its children) across single scene loads.
void DontDestroyOnLoad(GameObject& object);

// Active components of type T in every loaded scene.
template <class T>
std::vector<T*> FindObjectsOfType();
std::vector<GameObject*> AllGameObjects();

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (GameObject* go : AllGameObjects()) {
    if (!go->activeInHierarchy()) continue;
    for (auto& c : go->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) out.push_back(t);
  }
  return out;
}
template <class T>
T* FindObjectOfType() {
  auto all = FindObjectsOfType<T>();
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine

namespace engine {
inline bool Component::isActiveAndEnabled() const { return runnable_; }

// Holds Awake/OnEnable of everything created in its scope until the scope ends, as a prefab
// instantiation does. Scopes nest; the outermost one runs the handlers.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};
}  // namespace engine
