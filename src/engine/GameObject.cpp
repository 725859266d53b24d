/*
 * Takes components through Awake, OnEnable and OnDisable as objects are filled, reparented and
 * switched, and looks objects up by path or tag. Attach and RefreshActive drive the handlers,
 * setting the matching flag before each call so that a change made inside a handler does not
 * repeat it. Both hold life flags, because a handler may destroy what they are working on. Inside
 * a BuildScope the first wake is handed to the world, which also takes the requests for creation,
 * destruction and Start.
 */
#include "engine/GameObject.h"

#include "engine/Check.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return World::Get().CreateObject(std::move(name), parent);
}

GameObject::GameObject(std::string name, Scene* scene) : transform_(*this), scene_(scene) {
  SetName(std::move(name));
}

GameObject::~GameObject() {
  MarkDead();
  components_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.gameObject_ = this;
  ref.runnable_ = ref.enabled_ && activeInHierarchy_;  // not listed yet
  ref.SetName(name());
  components_.push_back(std::move(c));
  World& world = World::Get();
  if (world.building()) {
    world.DeferAwake(ref);
    return;
  }
  if (!activeInHierarchy_) return;  // wakes when the object first becomes active
  // Awake may destroy this component and leave ref dangling, so the flag is taken beforehand and
  // tested before ref is touched again.
  auto life = ref.lifeFlag();
  ref.awoken_ = true;
  ref.Awake();
  // Awake may already have caused OnEnable: SetEnabled(false) and then SetEnabled(true) inside it
  // does so, since awoken_ is set, and enabledCalled_ then prevents a second call here.
  if (*life && ref.enabled_ && activeInHierarchy_ && !ref.enabledCalled_) {
    ref.enabledCalled_ = true;
    ref.OnEnable();
  }
  if (*life) world.QueueStart(ref);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::OnParentChanged(bool) {
  // An object detached from its parent keeps the scene it had.
  if (Transform* p = transform_.parent()) SetScene(p->gameObject().scene_);
  RefreshActive();
}

void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
  for (Transform* c : transform_.children()) c->gameObject().SetScene(scene);
}

void GameObject::RefreshActive() {
  Transform* p = transform_.parent();
  // Reads the parent's stored flag, so a parent must be refreshed before its children. Under an
  // inactive parent, SetActive(true) on a child changes activeSelf_ only.
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Every flag changes before the first handler runs, so a handler already sees its sibling
  // components in their new state.
  for (auto& c : components_) c->SetRunnable(now && c->enabled_ && !c->destroyQueued_);
  World& world = World::Get();
  auto life = lifeFlag();
  // Index loop: a handler may add components to this object.
  for (size_t i = 0; i < components_.size() && *life; ++i) {
    Component* c = components_[i].get();
    if (c->destroyQueued_) continue;
    if (now) {
      if (world.building()) {
        if (!c->awoken_) world.DeferAwake(*c);
        else if (c->enabled_ && !c->enabledCalled_) {
          c->enabledCalled_ = true;
          c->OnEnable();
          world.QueueStart(*c);
        }
        continue;
      }
      auto clife = c->lifeFlag();
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (*clife && c->enabled_ && activeInHierarchy_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
      if (*clife) world.QueueStart(*c);
    } else {
      // Done for disabled components too; activating the object again does not resume these
      // routines.
      c->StopAllRoutines();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  if (!*life || activeInHierarchy_ != now) return;  // a handler changed things; it has refreshed
  for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().RefreshActive();
}

// For "Bus/Door/Handle" the root name is "Bus" and "Door/Handle" goes to that root's
// Transform::Find. Roots sharing a name are tried in turn until one has the child. Without a slash
// the whole path is the root name.
GameObject* GameObject::Find(std::string_view path) {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* go : World::Get().objects()) {
    if (go->transform_.parent() || go->name() != rootName || go->destroyQueued_) continue;
    if (slash == std::string_view::npos) return go;
    if (Transform* t = go->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

// Skips inactive objects, unlike Find, and gives null when nothing matches.
GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : World::Get().objects())
    if (go->tag == tag && go->activeInHierarchy_ && !go->destroyQueued_) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : World::Get().objects())
    if (go->tag == tag && go->activeInHierarchy_ && !go->destroyQueued_) out.push_back(go);
  return out;
}

std::string GameObject::path() const {
  std::string p = name();
  for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

std::vector<GameObject*> AllGameObjects() { return World::Get().objects(); }

void Destroy(Object& object) { World::Get().QueueDestroy(object); }
void Destroy(Object* object) {
  if (object) World::Get().QueueDestroy(*object);
}
void Destroy(GameObject& object, float seconds) {
  MINIBUS_CHECK(!std::isnan(seconds), "the delay is not a number");
  // The delay becomes an absolute due time: at 12.5 seconds of game time, a delay of 2 gives 14.5.
  World::Get().QueueDestroy(object, Time::timeAsDouble() + seconds);
}
void DestroyImmediate(Object& object) { World::Get().DestroyNow(object); }
void DontDestroyOnLoad(GameObject& object) { World::Get().MarkDontDestroyOnLoad(object); }

BuildScope::BuildScope() { World::Get().BeginBuild(); }
BuildScope::~BuildScope() { World::Get().EndBuild(); }

}  // namespace engine
