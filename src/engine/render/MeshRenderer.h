#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with one material per submesh at its object's transform. Materials are shared
// (several renderers pointing at one material) until game code calls materials() or material(),
// which first gives this renderer its own copies — so lighting up one building's windows does not
// light every building that started with the same material. Static renderers (city blocks that
// never move) are merged into batches by the front end.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material);
  ~MeshRenderer() override;

  MeshPtr mesh;
  std::vector<MaterialPtr> sharedMaterials;
  bool castShadows = true;
  // Never moves, is never re-meshed and keeps its materials' look: the front end may merge it
  // with its neighbours once. Changing a material's look later is still seen (batches are rebuilt).
  bool isStatic = false;

  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void SetSharedMaterial(MaterialPtr m);
  // This renderer's own material instances (copied from the shared ones on first access).
  const std::vector<MaterialPtr>& materials();
  MaterialPtr material();
  // Assigns materials back (the game's "material assigned to the renderer again").
  void SetMaterials(std::vector<MaterialPtr> m);
  void SetMaterial(MaterialPtr m);
  bool hasInstancedMaterials() const { return instanced_; }

  // The mesh bounds in world space.
  Bounds worldBounds() const;

  // Every enabled renderer on an active object, in the order they became so.
  static const std::vector<MeshRenderer*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool instanced_ = false;
};

}  // namespace engine
