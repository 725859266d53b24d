#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Check.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// The contact handlers name the physics layer's types; only their declarations are needed here.
namespace physics {
class Collider;
struct Collision;
}  // namespace physics

namespace engine {

class Context;
class GameObject;
class Transform;

// Base of every behaviour attached to a game object. The engine calls the handlers below on the
// main thread in the order written down in src/engine/README.md. Delayed calls and routines
// belong to the component that started them and die with it.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const {
    MINIBUS_EXPECTS(gameObject_, "the component is not on a game object yet");
    return *gameObject_;
  }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;  // defined in GameObject.h

  // What the world shares with its objects: the save, the catalog, the window layer.
  Context& context() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Runs `action` after `seconds` of game time (paused while timeScale is 0). The name is the
  // key CancelInvoke uses; two Invokes with the same name are two calls.
  void Invoke(const std::string& name, float seconds, std::function<void()> action);
  // Runs `action` after `seconds`, then every `repeatSeconds`, until cancelled.
  void InvokeRepeating(const std::string& name, float seconds, float repeatSeconds, std::function<void()> action);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Starts a routine at once (it runs up to its first wait). It stops when this component is
  // destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  // Overriding is optional; the engine skips handlers a component does not override.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(physics::Collider&) {}
  virtual void OnTriggerExit(physics::Collider&) {}
  virtual void OnCollisionEnter(const physics::Collision&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentEvents;
  friend class HandlerList;
  void SetRunnable(bool runnable);

  GameObject* gameObject_ = nullptr;
  // enabled_ && the object is active in the hierarchy, kept up to date on every change so the
  // frame loop reads one flag on the component itself.
  bool runnable_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyQueued_ = false;
  bool startQueued_ = false;
  int slot_[3] = {-1, -1, -1};  // index in the engine's fixed, update and late lists
  bool awakeQueued_ = false;
  std::vector<RoutineHandle> routines_;
};

// Lets the physics layer deliver contact handlers, which are protected on Component.
class ComponentEvents {
 public:
  static void TriggerEnter(Component& c, physics::Collider& other) { c.OnTriggerEnter(other); }
  static void TriggerExit(Component& c, physics::Collider& other) { c.OnTriggerExit(other); }
  static void CollisionEnter(Component& c, const physics::Collision& collision) { c.OnCollisionEnter(collision); }
};

}  // namespace engine
