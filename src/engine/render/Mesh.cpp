/*
 * Keeps the derived data of a triangle mesh in step with lists that callers edit directly.
 * MarkChanged refits the bounds and raises the version, so anyone holding older data can compare
 * numbers. RecalculateNormals raises nothing, so it belongs before that call. Validate only reads
 * the mesh.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::MarkChanged() {
  RecalculateBounds();
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, not from zero, so a mesh lying away from the origin does not get
  // bounds stretched to include it.
  bounds_ = {vertices.front(), vertices.front()};
  for (const auto& v : vertices) bounds_.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Unnormalised, so bigger faces weigh more.
    glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    float len = glm::length(n);
    // A vertex that no triangle uses, or whose faces cancel out, sums to zero and gets straight up
    // instead of a division by zero.
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
  }
}

SubMesh Mesh::subMesh(int index) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
  return subMeshes[index];
}

bool Mesh::Validate(std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = name + ": " + why;
    return false;
  };
  size_t n = vertices.size();
  if (!normals.empty() && normals.size() != n) return fail("normal count differs from vertex count");
  if (!uv.empty() && uv.size() != n) return fail("uv count differs from vertex count");
  if (!colors.empty() && colors.size() != n) return fail("colour count differs from vertex count");
  if (!emissions.empty() && emissions.size() != n) return fail("emission count differs from vertex count");
  if (!layers.empty() && layers.size() != n) return fail("layer count differs from vertex count");
  if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
  for (uint32_t i : indices)
    if (i >= n) return fail("index " + std::to_string(i) + " past the last vertex");
  // The sum is widened before adding: in 32 bits, start 4294967295 plus count 3 would wrap to 2
  // and pass.
  for (const SubMesh& s : subMeshes)
    if (static_cast<size_t>(s.indexStart) + s.indexCount > indices.size() || s.indexCount % 3 != 0)
      return fail("submesh outside the index list");
  return true;
}

}  // namespace engine
