#pragma once
#include <string>

#include "engine/Prefab.h"

namespace game {

// Templates by the names the catalog uses (a vehicle's TemplateDrive, a route's templateLevel).
// The scene layer registers its vehicle and level factories here at start-up; level names that
// are not registered are built from their level file (see LevelLoader).
class PrefabLibrary {
 public:
  static void Register(const std::string& name, engine::Prefab prefab);
  // Null when nothing is registered under the name.
  static const engine::Prefab* Find(const std::string& name);
  static void Unregister(const std::string& name);
};

}  // namespace game
