#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

// A range of the index list drawn with one material of a renderer.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

// Triangle geometry in object space: positions, optional normals, uvs and vertex colours, and
// indices split into submeshes (one per material). Edit the lists, then call MarkChanged so the
// bounds are refreshed and the renderer uploads the new data. Front faces wind so that
// cross(b - a, c - a) points out of the surface.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}

  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;  // empty or one per vertex
  std::vector<glm::vec2> uv;       // empty or one per vertex
  std::vector<glm::vec4> colors;   // empty or one per vertex
  // Empty or one per vertex: light the vertex gives off on top of its material's glow. Batches of
  // parts that glow differently (lit windows beside dark walls) carry it here.
  std::vector<glm::vec3> emissions;
  // Empty or one per vertex: which picture of a texture set the vertex is painted with, for
  // batches whose parts are painted with different textures.
  std::vector<float> layers;
  std::vector<uint32_t> indices;   // three per triangle
  std::vector<SubMesh> subMeshes;  // empty: one submesh over every index

  void MarkChanged();
  unsigned version() const { return version_; }
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Smooth normals from the triangles (vertices shared by faces average them).
  void RecalculateNormals();

  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh subMesh(int index) const;
  size_t vertexCount() const { return vertices.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  // False (with the reason) when an attribute list has the wrong length, an index points past the
  // vertices or a submesh runs past the indices; the renderer skips such meshes.
  bool Validate(std::string* error = nullptr) const;

 private:
  Bounds bounds_;
  unsigned version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
