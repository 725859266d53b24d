/*
 * Keeps enabled renderers in a registry and tracks whether their materials are their own. There is
 * one material list: materials() replaces its shared entries with clones, and `instanced_` records
 * this so later calls return the same copies. The setters decide whether that flag survives.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Registry.h"

namespace engine {

MeshRenderer::MeshRenderer(MeshPtr m, MaterialPtr material) : mesh(std::move(m)) {
  if (material) sharedMaterials.push_back(std::move(material));
}

MeshRenderer::~MeshRenderer() { Registry<MeshRenderer>::Remove(this); }

void MeshRenderer::OnEnable() { Registry<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { Registry<MeshRenderer>::Remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Registry<MeshRenderer>::items(); }

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  sharedMaterials.assign(1, std::move(m));
  instanced_ = false;
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  if (!instanced_) {
    // Empty slots stay empty, so the entries still line up with the submeshes.
    for (auto& m : sharedMaterials)
      if (m) m = m->Clone();
    instanced_ = true;
  }
  return sharedMaterials;
}

MaterialPtr MeshRenderer::material() {
  const auto& m = materials();
  return m.empty() ? nullptr : m.front();
}

void MeshRenderer::SetMaterials(std::vector<MaterialPtr> m) {
  // Assigning the renderer's own instances back keeps them its own; anything else is shared.
  bool same = m == sharedMaterials;
  // Compared above by pointer, before the move empties `m`. A different list clears the flag, so
  // the next materials() call clones it.
  sharedMaterials = std::move(m);
  instanced_ = same && instanced_;
}

void MeshRenderer::SetMaterial(MaterialPtr m) {
  if (sharedMaterials.empty()) {
    sharedMaterials.push_back(std::move(m));
    instanced_ = false;
    return;
  }
  bool same = sharedMaterials.front() == m;
  sharedMaterials.front() = std::move(m);
  instanced_ = same && instanced_;
}

Bounds MeshRenderer::worldBounds() const {
  // Without a mesh the result is a box of zero size at the object's position.
  if (!mesh) return {transform().position(), transform().position()};
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
