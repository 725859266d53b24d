/*
 * Gathers mesh parts into one bucket per look, then joins the buckets into a single vertex and
 * index list. A frame runs Clear, then Add for each part, then Finish. Added parts count at once
 * in parts(), but reach the lists and ranges only through Finish.
 */
#include "render/DynamicBatcher.h"

#include <algorithm>

namespace render {

void DynamicBatcher::Clear() {
  // Buckets keep their storage from frame to frame; only their contents go.
  for (auto& [look, b] : buckets_) {
    b.vertices.clear();
    b.indices.clear();
  }
  vertices_.clear();
  indices_.clear();
  ranges_.clear();
  parts_ = 0;
}

void DynamicBatcher::Add(const Look& look, const engine::Mesh& m, int subMesh, const glm::mat4& world,
                         const glm::vec4& color, const glm::vec3& emission) {
  engine::SubMesh range = subMesh < 0 ? engine::SubMesh{0, static_cast<uint32_t>(m.indices.size())} : m.subMesh(subMesh);
  if (range.indexCount == 0 || range.indexStart + range.indexCount > m.indices.size()) return;
  // Every index is checked before the bucket is touched, so a mesh with a bad one adds nothing at
  // all.
  for (uint32_t i = range.indexStart; i < range.indexStart + range.indexCount; ++i)
    if (m.indices[i] >= m.vertices.size()) return;
  Bucket& b = buckets_[look];
  // Normals as the shader moves them: by the matrix over the squared axis scales.
  const glm::mat3 basis(world);
  const glm::vec3 s2(glm::dot(basis[0], basis[0]), glm::dot(basis[1], basis[1]), glm::dot(basis[2], basis[2]));
  remap_.assign(m.vertices.size(), -1);
  for (uint32_t i = range.indexStart; i < range.indexStart + range.indexCount; ++i) {
    uint32_t src = m.indices[i];
    // A source vertex is copied at its first use and shared afterwards: indices 5, 6, 5 add two
    // vertices.
    if (remap_[src] < 0) {
      remap_[src] = static_cast<int>(b.vertices.size());
      glm::vec3 p = glm::vec3(world * glm::vec4(m.vertices[src], 1.0f));
      glm::vec3 n = m.normals.empty() ? glm::vec3(0, 1, 0) : m.normals[src];
      // With x scaled by 2, s2.x is 4 and n.x becomes n.x / 4 * 2, half its size, which keeps
      // normals upright on stretched surfaces. The floor avoids dividing by zero on a flattened
      // axis.
      n = basis * (n / glm::max(s2, glm::vec3(1e-8f)));
      float len = glm::length(n);
      if (len > 0) n /= len;
      glm::vec2 uv = m.uv.empty() ? glm::vec2(0.0f) : m.uv[src];
      glm::vec4 c = (m.colors.empty() ? glm::vec4(1.0f) : m.colors[src]) * color;
      glm::vec3 e = (m.emissions.empty() ? glm::vec3(0.0f) : m.emissions[src]) + emission;
      b.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}, {e.r, e.g, e.b}});
    }
    b.indices.push_back(static_cast<uint32_t>(remap_[src]));
  }
  ++parts_;
}

void DynamicBatcher::Finish() {
  vertices_.clear();
  indices_.clear();
  ranges_.clear();
  for (const auto& [look, b] : buckets_) {
    // Looks from earlier frames stay in the map with empty buckets and must not produce empty
    // ranges.
    if (b.indices.empty()) continue;
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    ranges_.push_back({look, static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(b.indices.size())});
    vertices_.insert(vertices_.end(), b.vertices.begin(), b.vertices.end());
    // Bucket indices start at zero, so after a first bucket of 4 vertices the next one's index 0
    // becomes 4.
    for (uint32_t i : b.indices) indices_.push_back(base + i);
  }
}

}  // namespace render
