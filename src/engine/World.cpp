/*
 * Runs the engine from one shared object that owns the scenes and game objects and drives each
 * frame through fixed phases. Components pass from deferred Awake to queued Start and then into
 * the handler lists for FixedUpdate, Update and LateUpdate. Delayed calls, routines, queued
 * destruction and scene loads wait for their own phase, so their effects land at a known point of
 * the frame. Handlers may create or destroy things while a list is walked, so loops go by index or
 * over copies, and shared life flags tell whether a raw pointer still points at something.
 */
#include "engine/World.h"

#include <algorithm>
#include <exception>

#include "engine/Application.h"
#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"

namespace engine {

// A pending call's record. It stays in its slot while it repeats; the heap holds only small keys,
// so a firing repeat moves 24 bytes instead of copying a name, a life flag and a std::function.
struct World::Invocation {
  long seq = 0;  // the seq of its live key in the heap; 0 when the slot is free
  Component* owner = nullptr;
  std::shared_ptr<bool> life;
  std::string name;
  float repeat = 0.0f;
  std::function<void()> action;
  // Set instead of removing the record, since its key cannot be pulled from the middle of the
  // heap; RunInvokes frees the slot when the key comes up.
  bool cancelled = false;
};

struct World::InvokeKey {
  double due;
  long seq;
  uint32_t slot;
};

// One queued request of either kind: an unload uses scene, a load uses name, mode and args.
// requestFrame holds it back until a later frame.
struct World::PendingLoad {
  bool unload;
  std::string name;
  Scene* scene;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> op;
  long requestFrame;
  std::any args;
};

namespace {
// Standard heaps keep the largest element in front, so the comparison is turned round to bring up
// the earliest call. Equal times go by seq: of two calls due at 2.0 with seq 5 and 6, 5 runs
// first.
struct InvokeOrder {
  template <class I>
  bool operator()(const I& a, const I& b) const {
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
  }
};

// Keeps one failing handler from ending the frame: the error is logged and the caller carries on.
// Only exceptions derived from std::exception are caught.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("uncaught exception in ") + what + ": " + e.what());
  }
}
}  // namespace

World& World::Get() {
  static World* world = new World();  // never destroyed: components may outlive static teardown
  return *world;
}

World::World() { Reset(); }

void World::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void World::ForEachSystem(const std::function<void(EngineSystem*)>& call) {
  // A copy: a system may be added while the others run (a registry made on first use by a
  // button's handler), which would move the list under the loop.
  std::vector<EngineSystem*> systems = systems_;
  for (EngineSystem* s : systems)
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) call(s);
}

void World::Reset() {
  // Tear down every scene, the persistent one last, with the usual handlers.
  pendingLoads_.clear();
  // OnDestroy handlers may create new objects, so the sweep repeats, up to four times; whatever is
  // left is then dropped by clearing the lists.
  for (int pass = 0; pass < 4 && !owned_.empty(); ++pass) {
    std::vector<GameObject*> roots;
    for (GameObject* go : objectList_)
      if (!go->transform().parent()) roots.push_back(go);
    std::vector<std::shared_ptr<bool>> lives;
    for (GameObject* go : roots) lives.push_back(go->lifeFlag());
    for (size_t i = 0; i < roots.size(); ++i)
      if (*lives[i]) DestroyGameObjectNow(*roots[i]);
  }
  owned_.clear();
  objectList_.clear();
  scenes_.clear();
  // After the objects: their OnDestroy may still reach what the context holds.
  context_.Clear();
  startQueue_.clear();
  for (auto& l : lists_) l.Clear();
  invokeKeys_.clear();
  invokeSlots_.clear();
  freeInvokeSlots_.clear();
  // Handles kept by game code may outlive this list, and the flag makes them read as finished.
  for (auto& r : routines_) r->stopped = true;
  routines_.clear();
  destroyQueue_.clear();
  destroyLives_.clear();
  timedDestroys_.clear();
  pendingAwake_.clear();
  buildDepth_ = 0;
  fixedAccumulator_ = 0.0;
  sceneLoaded.RemoveAllListeners();
  sceneUnloaded.RemoveAllListeners();
  ForEachSystem([&](EngineSystem* s) { s->OnWorldReset(); });
  Time::Reset();
  Input::Reset();
  lastFocus_ = true;
  nextSceneHandle_ = 1;
  // The two starting scenes take handles 1 and 2; they do not go through BuildSceneNow, so they
  // are marked loaded by hand.
  dontDestroy_ = &NewScene("DontDestroyOnLoad");
  dontDestroy_->loaded_ = true;
  activeScene_ = &NewScene("Untitled");
  activeScene_->loaded_ = true;
  buildingScene_ = nullptr;
}

Scene& World::NewScene(const std::string& name) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(name, nextSceneHandle_++)));
  return *scenes_.back();
}

// ---------------------------------------------------------------------------------------------
// The frame. Keep this in step with src/engine/README.md.

void World::RunFrame(float unscaledDt) {
  Time::BeginFrame(unscaledDt);
  Input::BeginFrame();
  BroadcastFocus();
  ForEachSystem([&](EngineSystem* s) { s->OnInput(); });
  MainThreadQueue::Drain();
  RunStarts();
  RunFixedSteps();
  RunUpdates();
  ForEachSystem([&](EngineSystem* s) { s->OnPostUpdate(); });
  RunInvokes();
  RunRoutines();
  RunLateUpdates();
  ForEachSystem([&](EngineSystem* s) { s->OnPostLateUpdate(); });
  RunDestruction();
  RunSceneLoads();
  ForEachSystem([&](EngineSystem* s) { s->OnEndOfFrame(); });
  // Done here, when no RunList loop is walking the lists by index.
  for (auto& l : lists_) l.Compact();
  if (PlayerPrefs::Dirty()) PlayerPrefs::Save();
  if (onRender) onRender();
}

void World::BroadcastFocus() {
  bool focus = Application::isFocused();
  if (focus == lastFocus_) return;
  lastFocus_ = focus;
  for (GameObject* go : std::vector<GameObject*>(objectList_)) {
    if (!go->alive() || !go->activeInHierarchy()) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->isActiveAndEnabled()) Guarded("OnApplicationFocus", [&] { c->OnApplicationFocus(focus); });
    }
  }
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void World::OnComponentAwoken(Component& c) { QueueStart(c); }

void World::RunStarts() {
  // Components created by a Start run their own Start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued when enabled
    c->started_ = true;
    Guarded("Start", [&] { c->Start(); });
    if (!c->alive() || c->destroyQueued_) continue;
    // Joins the handler lists only after Start, so no update handler runs on a component that has
    // not started.
    for (auto& l : lists_) l.Add(*c, c->runnable_);
  }
  startQueue_.clear();
}

void World::RunFixedSteps() {
  // deltaTime is scaled, so no steps run while timeScale is 0. Time left under one step carries
  // over: at 1/60 s steps, a 0.04 s frame runs 2 and keeps about 0.0067 s.
  fixedAccumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= step) {
    // Eight steps are allowed: a 0.2 s frame asks for 12 at 1/60 s, gets 8, and the time for the
    // other 4 is thrown away.
    if (++steps > 8) {  // a very long frame: drop the rest rather than spiral
      fixedAccumulator_ = 0.0;
      break;
    }
    fixedAccumulator_ -= step;
    Time::inFixedStep_ = true;
    RunList(lists_[0], "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    ForEachSystem([&](EngineSystem* s) { s->OnFixedStep(static_cast<float>(step)); });
    Time::inFixedStep_ = false;
  }
}

// The try block sits outside the loop (a handler that throws is logged and the loop resumes
// after it), so the loop itself is as tight as a plain list of virtual calls.
template <class Call>
void World::RunList(HandlerList& list, const char* what, Call call) {
  size_t i = 0;
  while (true) {
    try {
      for (; i < list.size(); ++i) {
        auto& e = list[i];
        if (e.runnable) call(e.component);
      }
      return;
    } catch (const std::exception& ex) {
      Log::Error(std::string("uncaught exception in ") + what + ": " + ex.what());
      // Steps past the handler that threw; without this it would be called again at once.
      ++i;
    }
  }
}

void World::RunUpdates() { RunList(lists_[1], "Update", [](Component* c) { c->Update(); }); }

void World::RunLateUpdates() { RunList(lists_[2], "LateUpdate", [](Component* c) { c->LateUpdate(); }); }

void World::OnRunnableChanged(Component& c) {
  for (auto& l : lists_) l.SetRunnable(c, c.runnable_);
}

void World::Unlist(Component& c) {
  for (auto& l : lists_) l.Remove(c);
  if (c.startQueued_) {
    // Nulled rather than erased, because RunStarts may be walking the queue by index.
    std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
    c.startQueued_ = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void World::AddInvoke(Component& owner, const std::string& name, float delay, float repeat,
                      std::function<void()> action) {
  // Reuses a freed slot when there is one. seq grows with each call, so a key and its slot can be
  // matched even after the slot has served earlier calls.
  uint32_t slot;
  if (!freeInvokeSlots_.empty()) {
    slot = freeInvokeSlots_.back();
    freeInvokeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(invokeSlots_.size());
    invokeSlots_.emplace_back();
  }
  Invocation& inv = invokeSlots_[slot];
  inv.seq = ++invokeSeq_;
  inv.owner = &owner;
  inv.life = owner.lifeFlag();
  inv.name = name;
  inv.repeat = repeat;
  inv.action = std::move(action);
  inv.cancelled = false;
  // A negative delay counts as 0, which makes the call due in the next RunInvokes pass, or in the
  // current one when a running action adds it.
  invokeKeys_.push_back(InvokeKey{Time::timeAsDouble() + std::max(0.0f, delay), inv.seq, slot});
  std::push_heap(invokeKeys_.begin(), invokeKeys_.end(), InvokeOrder{});
}

void World::FreeInvokeSlot(uint32_t slot) {
  Invocation& inv = invokeSlots_[slot];
  inv.seq = 0;
  inv.owner = nullptr;
  inv.life.reset();
  inv.action = nullptr;
  freeInvokeSlots_.push_back(slot);
}

void World::CancelInvokes(Component& owner, const std::string* name) {
  for (auto& inv : invokeSlots_) {
    if (inv.seq != 0 && inv.owner == &owner && !inv.cancelled && (!name || inv.name == *name)) {
      inv.cancelled = true;
      inv.action = nullptr;
    }
  }
}

// A repeating call still counts while its own action runs, as it is queued again beforehand; a
// one-shot has already left.
bool World::HasInvoke(const Component& owner, const std::string& name) const {
  for (auto& inv : invokeSlots_)
    if (inv.seq != 0 && inv.owner == &owner && !inv.cancelled && *inv.life && inv.name == name) return true;
  return false;
}

size_t World::pendingInvokes() const {
  size_t n = 0;
  for (auto& inv : invokeSlots_)
    if (inv.seq != 0 && !inv.cancelled && *inv.life) ++n;
  return n;
}

void World::RunInvokes() {
  const double now = Time::timeAsDouble();
  while (!invokeKeys_.empty() && invokeKeys_.front().due <= now) {
    std::pop_heap(invokeKeys_.begin(), invokeKeys_.end(), InvokeOrder{});
    const InvokeKey key = invokeKeys_.back();
    invokeKeys_.pop_back();
    Invocation& inv = invokeSlots_[key.slot];
    if (inv.seq != key.seq) continue;
    // One-shots, cancelled calls and calls of dead owners end here, and the slot is freed before
    // the action runs, so the action may reuse it.
    if (inv.cancelled || !*inv.life || !inv.action || inv.repeat <= 0.0f) {
      // A one-shot call leaves the queue before it runs, as cancelled and dead ones do.
      std::function<void()> action;
      if (!inv.cancelled && *inv.life) action = std::move(inv.action);
      FreeInvokeSlot(key.slot);
      if (action) Guarded("Invoke", [&] { action(); });
      continue;
    }
    // Queued again before running, so the action itself can cancel the repetition. The action is
    // lent out while it runs: it may add invokes, which can move the slots.
    inv.seq = ++invokeSeq_;
    // Counted from the due time, not from now, so the rhythm does not drift. Due at 1.0 with
    // repeat 0.1 and now at 1.25, the call runs for 1.0, 1.1 and 1.2 and waits for 1.3.
    invokeKeys_.push_back(InvokeKey{key.due + inv.repeat, inv.seq, key.slot});
    std::push_heap(invokeKeys_.begin(), invokeKeys_.end(), InvokeOrder{});
    const long seq = inv.seq;
    std::function<void()> action = std::move(inv.action);
    Guarded("Invoke", [&] { action(); });
    // Looked up afresh, as the action may have grown the slots or reset the world. The action goes
    // back only if the slot still holds this same repetition and it was not cancelled.
    if (key.slot < invokeSlots_.size()) {
      Invocation& after = invokeSlots_[key.slot];
      if (after.seq == seq && !after.cancelled) after.action = std::move(action);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Routines

void World::AddRoutine(const std::shared_ptr<RoutineState>& routine) { routines_.push_back(routine); }

namespace {
bool Due(const Routine::promise_type& p) {
  using W = Routine::promise_type::Wait;
  // A wait never ends in the frame recorded with it, whatever its kind.
  if (Time::frameCount() <= p.frame) return false;
  switch (p.wait) {
    case W::None:
    case W::Frame:
      return true;
    case W::GameTime:
      return Time::timeAsDouble() >= p.wakeAt;
    case W::RealTime:
      return Time::unscaledTimeAsDouble() >= p.wakeAt;
    case W::Until:
      return !p.until || p.until();
    case W::Child:
      return false;
  }
  return true;
}

// Resumes the routine (or the innermost child it waits on) when its wait is over.
void Step(Routine::Handle h) {
  if (h.done()) return;
  auto& p = h.promise();
  // With an outer routine waiting on an inner one, the call goes down to the innermost first. When
  // that child ends, it is destroyed and the outer one resumes in the same pass, with no frame
  // lost.
  if (p.wait == Routine::promise_type::Wait::Child) {
    Step(p.child);
    if (!p.child.done()) return;
    p.child.destroy();
    p.child = {};
  } else if (!Due(p)) {
    return;
  }
  p.wait = Routine::promise_type::Wait::None;
  p.until = nullptr;
  h.resume();
}
}  // namespace

void World::RunRoutines() {
  // By index, because a routine may start others, which grows the list; finished ones are erased
  // only after the loop.
  for (size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> r = routines_[i];  // keeps the frame alive while it runs
    if (r->finished()) continue;
    Step(r->handle);
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->finished(); });
}

// ---------------------------------------------------------------------------------------------
// Creation, activation, destruction

GameObject& World::CreateObject(std::string name, Transform* parent) {
  // The parent's scene comes first, then the scene being built, then the active one.
  Scene* scene = parent ? parent->gameObject().scene() : (buildingScene_ ? buildingScene_ : activeScene_);
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject& ref = *go;
  // owned_ and objectList_ run in parallel, and worldIndex_ is the object's place in both;
  // DestroyGameObjectNow relies on it.
  ref.worldIndex_ = owned_.size();
  owned_.push_back(std::move(go));
  objectList_.push_back(&ref);
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  // Nested builds only lower the depth; the outermost one wakes everything.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Awake and OnEnable in creation order; objects left inactive wait for their activation.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i].first;
    std::shared_ptr<bool> life = pendingAwake_[i].second;
    if (!*life) continue;
    c->awakeQueued_ = false;
    GameObject& go = c->gameObject();
    if (c->awoken_ || !go.activeInHierarchy() || c->destroyQueued_) continue;
    c->awoken_ = true;
    Guarded("Awake", [&] { c->Awake(); });
    // enabledCalled_ keeps OnEnable from running twice and tells destruction that an OnDisable is
    // owed.
    if (*life && c->enabled_ && go.activeInHierarchy() && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      Guarded("OnEnable", [&] { c->OnEnable(); });
    }
    if (*life) QueueStart(*c);
  }
  pendingAwake_.clear();
}

void World::DeferAwake(Component& c) {
  if (c.awakeQueued_) return;
  c.awakeQueued_ = true;
  pendingAwake_.push_back({&c, c.lifeFlag()});
}

void World::MarkDontDestroyOnLoad(GameObject& go) {
  GameObject& root = go.transform().root().gameObject();
  root.SetScene(dontDestroy_);
}

void World::QueueDestroy(Object& object, double atTime) {
  // A future destroy is only parked: destroyQueued_ stays unset until RunDestruction passes the
  // object back here when due.
  if (atTime > Time::timeAsDouble()) {
    timedDestroys_.push_back({atTime, object.lifeFlag(), &object});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
  }
  destroyQueue_.push_back(&object);
  destroyLives_.push_back(object.lifeFlag());
}

void World::RunDestruction() {
  if (!timedDestroys_.empty()) {
    double now = Time::timeAsDouble();
    // Due entries are gathered at the tail: at time 5, entries for 4, 9 and 5 leave 9 in front and
    // move 4 and 5 into ready.
    auto due = std::partition(timedDestroys_.begin(), timedDestroys_.end(),
                              [now](const TimedDestroy& t) { return t.at > now; });
    std::vector<TimedDestroy> ready(due, timedDestroys_.end());
    timedDestroys_.erase(due, timedDestroys_.end());
    for (auto& t : ready)
      if (*t.life) QueueDestroy(*t.object);
  }
  // OnDestroy handlers may destroy more; those go in the same phase.
  while (!destroyQueue_.empty()) {
    // Emptied before the handlers run, so what they queue lands in a fresh list for the next turn
    // of the loop.
    auto queue = std::move(destroyQueue_);
    auto lives = std::move(destroyLives_);
    destroyQueue_.clear();
    destroyLives_.clear();
    for (size_t i = 0; i < queue.size(); ++i)
      if (*lives[i]) DestroyNow(*queue[i]);
  }
}

void World::DestroyNow(Object& object) {
  if (!object.alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(&object))
    DestroyGameObjectNow(*go);
  else if (auto* c = dynamic_cast<Component*>(&object))
    DestroyComponentNow(*c);
}

namespace {
// Parents come before their children, so entry 0 is the root and walking backwards reaches an
// object after everything below it.
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.transform().children()) CollectTree(child->gameObject(), out);
}
}  // namespace

// Works in three passes: OnDisable over the tree, OnDestroy over the tree, then removal. The
// handlers therefore run before this call frees any of the tree.
void World::DestroyGameObjectNow(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  std::vector<std::shared_ptr<bool>> lives;
  for (GameObject* go : tree) {
    go->destroyQueued_ = true;
    lives.push_back(go->lifeFlag());
  }
  // OnDisable for everything that was enabled, then OnDestroy for everything that woke.
  for (size_t i = 0; i < tree.size(); ++i) {
    if (!*lives[i]) continue;
    auto& comps = tree[i]->components_;
    for (size_t k = 0; k < comps.size(); ++k) {
      Component* c = comps[k].get();
      c->SetRunnable(false);
      c->StopAllRoutines();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guarded("OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
  for (size_t i = 0; i < tree.size(); ++i) {
    if (!*lives[i]) continue;
    auto& comps = tree[i]->components_;
    for (size_t k = 0; k < comps.size(); ++k) {
      Component* c = comps[k].get();
      c->destroyQueued_ = true;
      if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  // A handler may have destroyed the root itself, and then nothing is left to do.
  if (!*lives[0]) return;
  // Handlers may have re-parented children away; take the tree as it is now, deepest first.
  tree.clear();
  CollectTree(root, tree);
  if (Transform* p = root.transform().parent()) p->DetachChild(&root.transform());
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* go = *it;
    for (auto& c : go->components_) Unlist(*c);
    size_t idx = go->worldIndex_;
    size_t last = owned_.size() - 1;
    // Swap with the last, then pop: removing place 3 of 10 moves entry 9 into place 3 and updates
    // its worldIndex_. This costs no shifting but changes the order of objectList_.
    if (idx != last) {
      std::swap(owned_[idx], owned_[last]);
      std::swap(objectList_[idx], objectList_[last]);
      owned_[idx]->worldIndex_ = idx;
    }
    go->transform_.children_.clear();
    go->transform_.parent_ = nullptr;
    owned_.pop_back();  // deletes the object and its components
    objectList_.pop_back();
  }
}

// Same order as for a whole object. The life flag is held separately because a handler may delete
// the component, and c must not be touched after that.
void World::DestroyComponentNow(Component& c) {
  auto life = c.lifeFlag();
  c.destroyQueued_ = true;
  c.SetRunnable(false);
  c.StopAllRoutines();
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    Guarded("OnDisable", [&] { c.OnDisable(); });
  }
  if (*life && c.awoken_) Guarded("OnDestroy", [&] { c.OnDestroy(); });
  if (!*life) return;
  Unlist(c);
  auto& comps = c.gameObject_->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
  if (it != comps.end()) comps.erase(it);
}

// ---------------------------------------------------------------------------------------------
// Scenes

bool World::SetActiveScene(Scene& s) {
  // loaded_ turns true only after the build, so a scene cannot be made active from its own
  // builder.
  if (!s.loaded_ || &s == dontDestroy_) return false;
  activeScene_ = &s;
  return true;
}

std::shared_ptr<AsyncOperation> World::RequestLoad(const std::string& name, LoadSceneMode mode, std::any args) {
  auto op = std::make_shared<AsyncOperation>();
  // Recorded in frame 100, the request is served in frame 101 at the earliest, even if made before
  // frame 100's load phase.
  pendingLoads_.push_back({false, name, nullptr, mode, op, Time::frameCount(), std::move(args)});
  return op;
}

std::shared_ptr<AsyncOperation> World::RequestUnload(Scene& scene) {
  auto op = std::make_shared<AsyncOperation>();
  pendingLoads_.push_back({true, scene.name(), &scene, LoadSceneMode::Additive, op, Time::frameCount(), {}});
  return op;
}

void World::DestroyScene(Scene& scene) {
  for (GameObject* root : scene.GetRootGameObjects())
    if (root->alive()) DestroyGameObjectNow(*root);
  // Listeners get a scene that already reads as not loaded but still exists; it is erased only
  // after the event.
  scene.loaded_ = false;
  Guarded("sceneUnloaded", [&] { sceneUnloaded.Invoke(scene); });
  if (activeScene_ == &scene) activeScene_ = nullptr;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
  if (it != scenes_.end()) scenes_.erase(it);
}

Scene& World::BuildSceneNow(const std::string& name, LoadSceneMode mode, std::any args) {
  if (mode == LoadSceneMode::Single) {
    std::vector<Scene*> old;
    for (auto& s : scenes_)
      if (s.get() != dontDestroy_) old.push_back(s.get());
    for (Scene* s : old) DestroyScene(*s);
  }
  Scene& scene = NewScene(name);
  scene.args_ = std::move(args);
  Scene* previous = buildingScene_;
  // Set while the builder runs, so objects made without a parent land in this scene; deferred
  // Awakes wait for EndBuild, when the builder has finished.
  buildingScene_ = &scene;
  BeginBuild();
  if (const SceneRegistry::Builder* builder = SceneRegistry::Get(name)) {
    // A builder that throws is logged and leaves what it made so far; the scene still counts as
    // loaded.
    Guarded("scene builder", [&] { (*builder)(scene); });
  }
  buildingScene_ = previous;
  EndBuild();
  scene.loaded_ = true;
  if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = &scene;
  return scene;
}

void World::RunSceneLoads() {
  if (pendingLoads_.empty()) return;
  std::vector<PendingLoad> ready;
  std::vector<PendingLoad> later;
  for (auto& p : pendingLoads_) (Time::frameCount() > p.requestFrame ? ready : later).push_back(std::move(p));
  // Stored back before the work, so requests made by builders or listeners join the list for a
  // later frame.
  pendingLoads_ = std::move(later);
  for (auto& p : ready) {
    if (p.unload) {
      // The pointer may be stale by now, so it is only compared, not followed, until found in the
      // list.
      auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == p.scene; });
      if (it != scenes_.end() && p.scene != dontDestroy_) DestroyScene(*p.scene);
      // When the active scene has gone, the last one in the list takes over, never the persistent
      // one.
      if (!activeScene_)
        for (auto& s : scenes_)
          if (s.get() != dontDestroy_) activeScene_ = s.get();
      p.op->isDone = true;
      p.op->progress = 1.0f;
      continue;
    }
    // Checked before the build, so an unknown name leaves the current scenes standing even in
    // Single mode.
    if (!SceneRegistry::Has(p.name)) {
      Log::Error("scene '" + p.name + "' is not registered");
      p.op->failed = true;
      p.op->isDone = true;
      continue;
    }
    Scene& scene = BuildSceneNow(p.name, p.mode, std::move(p.args));
    p.op->scene = &scene;
    p.op->progress = 1.0f;
    p.op->isDone = true;
    Guarded("sceneLoaded", [&] { sceneLoaded.Invoke(scene, p.mode); });
  }
}

}  // namespace engine
