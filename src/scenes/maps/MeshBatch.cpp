/*
 * Gathers parts into square ground tiles, baking each into world space and appending it to the
 * tile's mesh for that material. Emit then joins the meshes of a tile into one mesh with a submesh
 * for each and creates the object that draws it, while CollectTriangles copies out the same
 * triangles without materials. Both read tiles_ and leave it filled, so they can run in either
 * order, and a second Emit creates a second set of objects.
 */
#include "scenes/maps/MeshBatch.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace scenes {

void MeshBatch::Add(glm::vec2 where, const engine::MaterialPtr& material, const engine::Mesh& part, const glm::mat4& xf,
                    const glm::vec4& color) {
  // floor rather than a plain cast, which rounds towards zero: with 160 m tiles x = -10 belongs to
  // tile -1, but a cast would put it in tile 0. A part is never split, so a large one may reach
  // beyond its tile.
  auto key = std::make_pair(static_cast<int>(std::floor(where.x / tileSize_)),
                            static_cast<int>(std::floor(where.y / tileSize_)));
  Tile& tile = tiles_[key];
  size_t slot = 0;
  while (slot < tile.materials.size() && tile.materials[slot] != material) ++slot;
  // Both lists grow together, so one slot number serves the material and its mesh.
  if (slot == tile.materials.size()) {
    tile.materials.push_back(material);
    tile.meshes.emplace_back();
  }
  engine::Mesh& into = tile.meshes[slot];
  uint32_t base = static_cast<uint32_t>(into.vertices.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. xf
  // must be invertible, so no axis may be scaled to zero.
  glm::mat3 n = glm::mat3(glm::transpose(glm::inverse(xf)));
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    into.vertices.push_back(glm::vec3(xf * glm::vec4(part.vertices[i], 1.0f)));
    // A part whose normals, uvs or colours do not match its vertex count gets defaults, so the
    // arrays here stay equally long and still line up after Emit joins them.
    glm::vec3 nn = part.normals.size() == part.vertices.size() ? part.normals[i] : glm::vec3(0, 1, 0);
    into.normals.push_back(glm::normalize(n * nn));
    into.uv.push_back(part.uv.size() == part.vertices.size() ? part.uv[i] : glm::vec2(0.0f));
    glm::vec4 c = part.colors.size() == part.vertices.size() ? part.colors[i] * color : color;
    into.colors.push_back(c);
  }
  for (uint32_t idx : part.indices) into.indices.push_back(base + idx);
}

std::vector<engine::GameObject*> MeshBatch::Emit(engine::Transform& parent, const std::string& prefix, int layer) {
  std::vector<engine::GameObject*> out;
  for (auto& [key, tile] : tiles_) {
    auto mesh = std::make_shared<engine::Mesh>(prefix);
    for (const engine::Mesh& m : tile.meshes) {
      uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
      engine::SubMesh sub;
      // Taken before the indices are appended. Two materials with 36 and 12 indices start at 0 and
      // 36, in the same order as tile.materials, which pairs each submesh with its material.
      sub.indexStart = static_cast<uint32_t>(mesh->indices.size());
      mesh->vertices.insert(mesh->vertices.end(), m.vertices.begin(), m.vertices.end());
      mesh->normals.insert(mesh->normals.end(), m.normals.begin(), m.normals.end());
      mesh->uv.insert(mesh->uv.end(), m.uv.begin(), m.uv.end());
      mesh->colors.insert(mesh->colors.end(), m.colors.begin(), m.colors.end());
      for (uint32_t i : m.indices) mesh->indices.push_back(base + i);
      sub.indexCount = static_cast<uint32_t>(m.indices.size());
      mesh->subMeshes.push_back(sub);
    }
    mesh->MarkChanged();
    // Negative tiles keep their sign: prefix "city" and tile (-1, 2) give "city--1-2".
    engine::GameObject& go = engine::GameObject::Create(
        prefix + "-" + std::to_string(key.first) + "-" + std::to_string(key.second), &parent);
    go.layer = layer;
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.sharedMaterials = tile.materials;
    r.isStatic = true;
    out.push_back(&go);
  }
  return out;
}

void MeshBatch::CollectTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const {
  for (const auto& [key, tile] : tiles_)
    for (const engine::Mesh& m : tile.meshes) {
      // Counting from what the caller's array already holds lets the output be appended to earlier
      // geometry.
      uint32_t base = static_cast<uint32_t>(vertices.size());
      vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
      for (uint32_t i : m.indices) indices.push_back(base + i);
    }
}

}  // namespace scenes
