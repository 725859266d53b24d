#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Mesh.h"

namespace render {

// Packs small moving meshes that look alike (passengers' limbs, a bus's mirrors and wipers, lamp
// heads) into one vertex list per frame, already placed in the world, so each look costs one draw
// call however many parts share it. Bigger meshes are cheaper drawn as instances: they stay out.
class DynamicBatcher {
 public:
  static constexpr size_t kMaxVertices = 300;

  // Same layout as the uploaded meshes: position, normal, uv, colour.
  struct Vertex {
    float pos[3];
    float normal[3];
    float uv[2];
    float color[4];
    float emission[3];
  };
  // What the draw call binds: texture, lighting and tiling. The glow goes into the vertices, so
  // a lit lamp head and a dark pole share a call.
  struct Look {
    unsigned texture = 0;
    int unlit = 0;
    glm::vec4 st{1, 1, 0, 0};
    auto Tie() const { return std::tie(texture, unlit, st.x, st.y, st.z, st.w); }
    bool operator<(const Look& o) const { return Tie() < o.Tie(); }
  };
  struct Range {
    Look look;
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
  };

  static bool Fits(const engine::Mesh& m) { return m.vertexCount() <= kMaxVertices; }
  void Clear();
  // One submesh (-1: all of it) of `mesh` placed by `world`, its vertex colours times `color`,
  // glowing `emission` on top of its own vertex emissions.
  void Add(const Look& look, const engine::Mesh& mesh, int subMesh, const glm::mat4& world, const glm::vec4& color,
           const glm::vec3& emission = glm::vec3(0.0f));
  // Lays the parts out look by look; the ranges then index into indices().
  void Finish();
  bool empty() const { return parts_ == 0; }
  int parts() const { return parts_; }

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Range>& ranges() const { return ranges_; }

 private:
  struct Bucket {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
  };
  std::map<Look, Bucket> buckets_;
  std::vector<int> remap_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Range> ranges_;
  int parts_ = 0;
};

}  // namespace render
