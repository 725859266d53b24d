/*
 * Keywords form a set, so repeating a switch changes nothing; Clone copies every field and renames
 * only the copy.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
void Material::DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

}  // namespace engine
