#pragma once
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

 private:
  friend class World;
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  std::string name_;
  int handle_;
  bool loaded_ = false;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace engine
