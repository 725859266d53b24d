#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace render {

// Bakes the colours and glow of a moving renderer's opaque materials into a copy of its mesh, one
// submesh per look (texture, lighting, tiling), so a bus body painted in eight materials costs one
// draw call instead of eight. Each copy is kept for its renderer and made again only when the mesh
// or the look of a material changes (brake lights, the night switch).
class MaterialBaker {
 public:
  struct Baked {
    engine::MeshPtr mesh;                    // the opaque submeshes, one per look, colour and glow in the vertices
    std::vector<engine::MaterialPtr> looks;  // per submesh of `mesh`: shader, texture and tiling
  };
  // The baked copy of `r`'s opaque submeshes; null when it would save no draw call.
  const Baked* Get(const engine::MeshRenderer& r);
  // Forgets the renderers not asked for since the previous call.
  void Collect();
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  // What a material brings to the copy, as last seen.
  struct Look {
    engine::MaterialPtr material;
    engine::ShaderKind shader = engine::ShaderKind::Lit;
    std::string texture;
    glm::vec4 st{1, 1, 0, 0};
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    bool emissionByColor = false;
    bool transparent = false;
    bool operator==(const Look& o) const;
  };
  struct Entry {
    engine::MeshPtr source;
    unsigned version = 0;
    std::vector<Look> looks;  // one per submesh of the source
    Baked baked;              // mesh null: nothing to gain
    bool seen = true;
  };
  static std::vector<Look> LooksOf(const engine::MeshRenderer& r);
  static Baked Bake(const engine::Mesh& source, const std::vector<Look>& looks);

  std::unordered_map<const engine::MeshRenderer*, Entry> entries_;
};

}  // namespace render
