#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace render {

// Merges static, opaque renderers that look alike (same shader, texture, tiling and glow) and lie in
// the same patch of the city into one mesh each, with the material colour baked into the vertex
// colours. A whole city block then costs a handful of draw calls. The batches are rebuilt when the
// set of static renderers or anything about their look changes — the night switch, say.
class StaticBatcher {
 public:
  struct Batch {
    engine::MeshPtr mesh;
    engine::MaterialPtr look;  // texture, tiling, shader and emission of every part
    engine::Bounds bounds;
    int layer = 0;
  };

  static constexpr float kCellSize = 64.0f;

  // Looks at every enabled renderer; true when the batches were rebuilt.
  bool Update(const std::vector<engine::MeshRenderer*>& renderers);
  const std::vector<Batch>& batches() const { return batches_; }
  bool Contains(const engine::MeshRenderer* r) const { return members_.count(r) > 0; }
  int rebuilds() const { return rebuilds_; }
  void Clear();

  // Whether a renderer can join a batch at all.
  static bool Batchable(const engine::MeshRenderer& r);

 private:
  uint64_t Signature(const std::vector<engine::MeshRenderer*>& renderers) const;
  void Rebuild(const std::vector<engine::MeshRenderer*>& renderers);

  std::vector<Batch> batches_;
  std::unordered_set<const engine::MeshRenderer*> members_;
  uint64_t signature_ = 0;
  int rebuilds_ = 0;
};

}  // namespace render
