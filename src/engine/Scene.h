#pragma once
#include <any>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a named set of root objects. Scenes are built by registered builder functions
// (see SceneRegistry) and owned by the engine; hold them by handle or pointer only while loaded.
class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const;
  // The value the load was asked with (empty when none): how a scene receives what the scene
  // before it chose, instead of through process-wide state. Read it with arg<T>().
  const std::any& args() const { return args_; }
  template <class T>
  const T* arg() const {
    return std::any_cast<T>(&args_);
  }

 private:
  friend class World;
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  std::string name_;
  int handle_;
  bool loaded_ = false;
  std::any args_;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace engine
