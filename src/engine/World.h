#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/HandlerList.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {

class Component;
class EngineSystem;
class GameObject;
class Object;
class Transform;
struct RoutineState;

// The engine's state and frame loop: every game object, the scenes, the per-frame handler
// lists, delayed calls, routines and systems. One per process; tests reset it between cases.
// The order of a frame is documented in src/engine/README.md and implemented in RunFrame.
class World {
 public:
  static World& Get();

  // Destroys every object and scene, clears systems' state, time, input, pending work and the context.
  void Reset();
  // Advances one frame by `unscaledDt` seconds of real time.
  void RunFrame(float unscaledDt);

  // The services and state shared by everything in this world (the save, the catalog, ...).
  Context& context() { return context_; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // Calls `call` for every system, also when one is added or removed meanwhile.
  void ForEachSystem(const std::function<void(EngineSystem*)>& call);

  // Called by the front end between frames to draw; headless hosts leave it unset.
  std::function<void()> onRender;

  // Internal services used by the engine's own classes.
  GameObject& CreateObject(std::string name, Transform* parent);
  void QueueDestroy(Object& object, double atTime = -1.0);
  void DestroyNow(Object& object);
  void MarkDontDestroyOnLoad(GameObject& go);
  void OnComponentAwoken(Component& c);
  void AddInvoke(Component& owner, const std::string& name, float delay, float repeat, std::function<void()> action);
  void CancelInvokes(Component& owner, const std::string* name);
  bool HasInvoke(const Component& owner, const std::string& name) const;
  void AddRoutine(const std::shared_ptr<RoutineState>& routine);
  const std::vector<GameObject*>& objects() const { return objectList_; }
  size_t pendingInvokes() const;

  Scene* activeScene() const { return activeScene_; }
  Scene* buildingScene() const { return buildingScene_; }
  Scene& dontDestroyScene() { return *dontDestroy_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  bool SetActiveScene(Scene& s);
  std::shared_ptr<AsyncOperation> RequestLoad(const std::string& name, LoadSceneMode mode, std::any args = {});
  std::shared_ptr<AsyncOperation> RequestUnload(Scene& scene);
  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;

  // Builds a scene at once (tests and the first scene of the program).
  Scene& BuildSceneNow(const std::string& name, LoadSceneMode mode, std::any args = {});

  // While a prefab or scene is being built, Awake and OnEnable wait until the whole tree exists
  // (and has its position), so a component can find its siblings in Awake.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  void DeferAwake(Component& c);
  void QueueStart(Component& c);
  void DropHandler(Component& c, int kind) { lists_[kind].Drop(c); }
  // Entries of a handler list (0 FixedUpdate, 1 Update, 2 LateUpdate) as of the last frame's end,
  // runnable or not; for tests and benchmarks.
  size_t listedHandlers(int kind) const { return lists_[kind].size(); }
  void OnRunnableChanged(Component& c);

 private:
  World();
  struct Invocation;
  struct PendingLoad;

  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunInvokes();
  void RunRoutines();
  void RunLateUpdates();
  void RunDestruction();
  void RunSceneLoads();
  void BroadcastFocus();
  void DestroyGameObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void DestroyScene(Scene& scene);
  void Unlist(Component& c);
  Scene& NewScene(const std::string& name);

  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objectList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* dontDestroy_ = nullptr;
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  int nextSceneHandle_ = 1;

  std::vector<Component*> startQueue_;
  HandlerList lists_[3] = {HandlerList(0), HandlerList(1), HandlerList(2)};  // fixed, update, late
  template <class Call>
  void RunList(HandlerList& list, const char* what, Call call);

  struct InvokeKey;
  void FreeInvokeSlot(uint32_t slot);
  std::vector<InvokeKey> invokeKeys_;  // a binary heap ordered by due time, then by order of calls
  std::vector<Invocation> invokeSlots_;
  std::vector<uint32_t> freeInvokeSlots_;
  long invokeSeq_ = 0;
  std::vector<std::shared_ptr<RoutineState>> routines_;

  struct TimedDestroy {
    double at;
    std::shared_ptr<bool> life;
    Object* object;
  };
  std::vector<Object*> destroyQueue_;
  std::vector<std::shared_ptr<bool>> destroyLives_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<PendingLoad> pendingLoads_;

  int buildDepth_ = 0;
  std::vector<std::pair<Component*, std::shared_ptr<bool>>> pendingAwake_;
  std::vector<EngineSystem*> systems_;
  double fixedAccumulator_ = 0.0;
  bool lastFocus_ = true;
  Context context_;
};

}  // namespace engine
