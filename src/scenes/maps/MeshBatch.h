#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// Collects static city geometry by tile and material and hands it out as one renderer per tile
// (one submesh per material), so a block of the city costs a few draw calls however many
// buildings, lamps or benches it holds. Parts carry their colour in the vertices; materials give
// the texture and the glow.
class MeshBatch {
 public:
  explicit MeshBatch(float tileSize = 160.0f) : tileSize_(tileSize) {}

  // `part` placed by `xf`, tinted `color`, in the tile of world point `where` (x, z).
  void Add(glm::vec2 where, const engine::MaterialPtr& material, const engine::Mesh& part, const glm::mat4& xf,
           const glm::vec4& color = glm::vec4(1.0f));
  bool empty() const { return tiles_.empty(); }
  // One static object per tile under `parent`, named "<prefix>-<tx>-<tz>", on `layer`.
  std::vector<engine::GameObject*> Emit(engine::Transform& parent, const std::string& prefix, int layer = 0);

  // Every triangle added so far, in world space (for the road collider).
  void CollectTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const;

 private:
  struct Tile {
    std::vector<engine::MaterialPtr> materials;
    std::vector<engine::Mesh> meshes;  // one per material
  };
  float tileSize_;
  std::map<std::pair<int, int>, Tile> tiles_;
};

}  // namespace scenes
