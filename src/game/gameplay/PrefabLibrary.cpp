/*
 * Keeps prefabs in one name-keyed map that registration, lookup and removal share; registering a
 * name again replaces its prefab.
 */
#include "game/gameplay/PrefabLibrary.h"

#include <map>

namespace game {
namespace {
// Built on first use, so registration works even from another file's static initializer.
std::map<std::string, engine::Prefab>& Registry() {
  static std::map<std::string, engine::Prefab> registry;
  return registry;
}
}  // namespace

void PrefabLibrary::Register(const std::string& name, engine::Prefab prefab) { Registry()[name] = std::move(prefab); }

const engine::Prefab* PrefabLibrary::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

void PrefabLibrary::Unregister(const std::string& name) { Registry().erase(name); }

}  // namespace game
