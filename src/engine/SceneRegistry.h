#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// The table of buildable scenes: name → builder. A builder fills a fresh scene with objects, as a
// scene file would; objects it creates land in that scene.
class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  static const Builder* Get(const std::string& name);
  static std::vector<std::string> Names();
  static void Clear();
};

}  // namespace engine
