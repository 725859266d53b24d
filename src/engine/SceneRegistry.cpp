/*
 * Keeps scene builders in one map; Get returns a pointer into it that stays valid until the table
 * is cleared.
 */
#include "engine/SceneRegistry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, SceneRegistry::Builder>& Table() {
  // Created on first use, so registrations made during static initialisation elsewhere find it
  // ready.
  static std::map<std::string, SceneRegistry::Builder> table;
  return table;
}
}  // namespace

void SceneRegistry::Register(const std::string& name, Builder builder) { Table()[name] = std::move(builder); }
bool SceneRegistry::Has(const std::string& name) { return Table().count(name) > 0; }
const SceneRegistry::Builder* SceneRegistry::Get(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}
std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> names;
  for (auto& [k, v] : Table()) names.push_back(k);
  return names;
}
void SceneRegistry::Clear() { Table().clear(); }

}  // namespace engine
