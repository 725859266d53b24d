#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Scene.h"

namespace engine {

// Progress of a scene load; isDone turns true in the frame the scene is built.
struct AsyncOperation {
  bool isDone = false;
  bool failed = false;
  float progress = 0.0f;
  Scene* scene = nullptr;
};

// Loading and unloading scenes. Loads never complete inside the call: the scene is built in the
// scene-load phase of the next frame, then sceneLoaded is raised (see src/engine/README.md).
class SceneManager {
 public:
  // `args` reaches the builder as Scene::args(), for the new scene only.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single, std::any args = {});
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene& scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();  // loaded scenes, not counting the DontDestroyOnLoad one
  static Scene* GetSceneAt(int index);

  static Event<Scene&, LoadSceneMode>& sceneLoaded();
  static Event<Scene&>& sceneUnloaded();
};

}  // namespace engine
