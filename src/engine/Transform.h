#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a game object and its place in the hierarchy. Every game
// object has exactly one. World values are derived from the parent chain and cached until a local
// value of this transform or an ancestor changes.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy. Children keep the order they were added in (UI lists rely on it).
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Finds a descendant by a slash-separated path of names ("Panel/btnOk").
  Transform* Find(std::string_view path) const;
  Transform& root();
  bool IsChildOf(const Transform& other) const;

  // Local values (relative to the parent).
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World values.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  glm::vec3 eulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);

  // The engine's axes: +Z forward, +Y up, +X right.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  void Translate(const glm::vec3& delta, bool worldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

  // Bumped whenever this transform is set, and whenever its world matrix changes through a parent
  // while it is watched or has a watched transform below it; physics uses it to notice moves made
  // by game code. (A transform nobody watches that moves only with its parent may not be bumped.)
  unsigned version() const { return version_; }

  // Change feed for a system that mirrors thousands of transforms of which few ever move
  // (physics and its static city colliders): a watched transform puts itself once on a shared
  // list when its world matrix changes or its object's layer is set to a new value, and the system
  // takes them from there instead of visiting every transform. Watches are counted; there is one
  // list, so one system drains it.
  void Watch();
  void Unwatch();
  bool watched() const { return watchers_ > 0; }
  // The next transform changed since it was last taken (each at most once until taken), or null
  // when there are none. Destroyed transforms leave the list.
  static Transform* TakeChanged();

 private:
  friend class GameObject;
  friend class World;
  friend class ObjectLayer;
  void MarkDirty();
  void MarkDirtyBelow();
  void DetachChild(Transform* child);
  void Changed() {
    if (watchers_ > 0 && queuedAt_ == kNotQueued) Queue();
  }
  void Queue();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;
  unsigned version_ = 0;
  int watchers_ = 0;
  int watchedBelow_ = 0;  // watches on this transform and every one under it
  static constexpr uint32_t kNotQueued = UINT32_MAX;
  uint32_t queuedAt_ = kNotQueued;  // place on the change list
};

}  // namespace engine
