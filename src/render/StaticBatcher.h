#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace render {

// Merges static, opaque renderers of the same shader that lie in the same patch of the city into
// one mesh each, with the material colour, glow, tiling and texture baked into the vertices (the
// texture as a layer of the texture set, see ProceduralTextures). A whole city block then costs
// one draw call, roads, lit windows and lamp heads at night included.
//
// The batches are made once and kept. Each frame the batcher only compares what it remembers of
// every renderer (its place in the renderer list, world matrix, mesh and the look of its materials)
// with what is there now; a difference marks that renderer's patch dirty and only dirty patches are
// merged again — the night switch, a building hidden, a prop added. A big mesh of one material is
// not copied: it stands as a batch of its own; one of several materials (a map tile) is split
// into its submeshes, which join the batches of their looks. The renderers it did not take are
// listed in drawing order for the per-frame path.
class StaticBatcher {
 public:
  // Either a merged mesh in world space with the colours baked in, or a renderer's own big mesh
  // drawn where it stands, one submesh at a time.
  struct Batch {
    engine::MeshPtr mesh;
    engine::MaterialPtr look;  // texture, tiling, shader and emission of every part
    engine::Bounds bounds;
    int layer = 0;
    glm::mat4 matrix{1.0f};
    int subMesh = -1;          // -1: the whole mesh
    glm::vec4 color{1.0f};     // white when baked into the vertices
    glm::vec3 emission{0.0f};  // glow on top of the vertices' (none when baked)
    bool textureSet = false;   // painted from the texture set, each vertex naming its layer
  };

  static constexpr float kCellSize = 64.0f;
  // A mesh this big with one material was merged by whoever built it; copying it again would
  // cost time and memory and save no draw call.
  static constexpr size_t kOwnBatchVertices = 2048;

  // Looks at every enabled renderer; true when any batch was made anew.
  bool Update(const std::vector<engine::MeshRenderer*>& renderers);
  const std::vector<Batch>& batches() const { return batches_; }
  bool Contains(const engine::MeshRenderer* r) const { return members_.count(r) > 0; }
  // Every renderer of the last Update that is not in a batch, in the order of the renderer list.
  const std::vector<engine::MeshRenderer*>& others() const { return others_; }
  // Updates that made batches, and patches merged over all of them.
  int rebuilds() const { return rebuilds_; }
  int cellRebuilds() const { return cellRebuilds_; }
  void Clear();

  // Whether a renderer can join a batch at all.
  static bool Batchable(const engine::MeshRenderer& r);

 private:
  using Cell = std::pair<int, int>;
  // What decides a material's part in a batch, as last seen.
  struct Look {
    engine::MaterialPtr material;  // held, so its address cannot be reused by another
    engine::ShaderKind shader = engine::ShaderKind::Lit;
    std::string texture;
    glm::vec4 color{1.0f};
    glm::vec4 st{1, 1, 0, 0};
    glm::vec3 emission{0.0f};
    bool emissionByColor = false;
    bool transparent = false;
    bool Same(const engine::Material& m) const;
    static Look Of(const engine::MaterialPtr& m);
  };
  // What is remembered of one renderer of the list.
  struct Seen {
    engine::MeshRenderer* renderer = nullptr;
    bool batched = false;
    glm::mat4 world{1.0f};
    engine::MeshPtr mesh;
    unsigned meshVersion = 0;
    int layer = 0;
    std::vector<Look> looks;
    Cell cell{0, 0};
  };

  bool Unchanged(const Seen& s, const engine::MeshRenderer& r) const;
  Seen Remember(engine::MeshRenderer& r) const;
  void RebuildCells(const std::set<Cell>& cells);
  // The layer of the texture set a material's texture is; an unknown name gets the checker
  // (logged once, as for a single texture).
  float LayerFor(const std::string& texture);

  std::vector<engine::MeshRenderer*> list_;  // the renderer list as last seen
  std::vector<Seen> seen_;                   // one per entry of list_
  std::map<Cell, std::vector<Batch>> cells_;
  std::vector<Batch> batches_;
  std::unordered_set<const engine::MeshRenderer*> members_;
  std::vector<engine::MeshRenderer*> others_;
  std::set<std::string> unknownTextures_;
  int rebuilds_ = 0;
  int cellRebuilds_ = 0;
};

}  // namespace render
