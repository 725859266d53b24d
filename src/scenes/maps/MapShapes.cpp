/*
 * Makes the basic meshes of a map: flat strips and polygons, walls, gable roofs and blocks. Apart
 * from Block, which transforms a ready box, the shapes are written straight in world coordinates,
 * with the y of a 2D point used as z. Triangles are put down in a convenient order and then
 * checked against the direction they should face, so callers need not care about the winding of
 * their input.
 */
#include "scenes/maps/MapShapes.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace scenes {

// `a` and `b` must differ, because the direction between them is normalised.
engine::Mesh MapShapes::Strip(glm::vec2 a, glm::vec2 b, float halfWidth, float y, float vTile) {
  engine::Mesh m;
  glm::vec2 d = glm::normalize(b - a);
  glm::vec2 right(d.y, -d.x);  // heading +Z, +X is on the right
  float len = glm::distance(a, b);
  glm::vec3 a0(a.x - right.x * halfWidth, y, a.y - right.y * halfWidth);
  glm::vec3 a1(a.x + right.x * halfWidth, y, a.y + right.y * halfWidth);
  glm::vec3 b0(b.x - right.x * halfWidth, y, b.y - right.y * halfWidth);
  glm::vec3 b1(b.x + right.x * halfWidth, y, b.y + right.y * halfWidth);
  uint32_t base = 0;
  m.vertices = {a0, a1, b1, b0};
  m.normals.assign(4, glm::vec3(0, 1, 0));
  // The texture repeats once per vTile metres: 30 m at 12 gives 2.5.
  float v = len / vTile;
  m.uv = {{0, 0}, {1, 0}, {1, v}, {0, v}};
  // Up-facing: cross(b - a, c - a) must point +Y.
  glm::vec3 n = glm::cross(m.vertices[1] - m.vertices[0], m.vertices[2] - m.vertices[0]);
  if (n.y > 0) m.indices = {base, base + 1, base + 2, base, base + 2, base + 3};
  else m.indices = {base, base + 2, base + 1, base, base + 3, base + 2};
  return m;
}

// Builds a fan from the first corner, which needs a convex outline. Texture coordinates come from
// world positions, so neighbouring polygons with the same tile size line up.
engine::Mesh MapShapes::Polygon(const std::vector<glm::vec2>& outline, float y, float uvTile) {
  engine::Mesh m;
  for (glm::vec2 p : outline) {
    m.vertices.emplace_back(p.x, y, p.y);
    m.normals.emplace_back(0, 1, 0);
    m.uv.emplace_back(p.x / uvTile, p.y / uvTile);
  }
  // Too few corners give a mesh with vertices but no triangles.
  if (outline.size() < 3) return m;
  glm::vec3 n = glm::cross(m.vertices[1] - m.vertices[0], m.vertices[2] - m.vertices[0]);
  bool flip = n.y < 0;
  for (uint32_t i = 1; i + 1 < outline.size(); ++i) {
    if (flip) m.indices.insert(m.indices.end(), {0, i + 1, i});
    else m.indices.insert(m.indices.end(), {0, i, i + 1});
  }
  return m;
}

// Hashes the centre, rounded down to quarter metres, into one of 16 by 16 offsets, so a building
// keeps its offset from run to run. The cast through a signed integer handles negative
// coordinates.
glm::vec2 MapShapes::WallUvOrigin(glm::vec2 center) {
  uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(std::floor(center.x * 4.0f))) * 73856093u ^
               static_cast<uint32_t>(static_cast<int32_t>(std::floor(center.y * 4.0f))) * 19349663u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return glm::vec2(static_cast<float>(h & 15u), static_cast<float>((h >> 4) & 15u)) * kBuildingUvBlock;
}

// `height` is the y of the wall top, not a distance from y0. One texture repeat covers four bays
// by four floors: with a bay of 3 m, a 12 m wall spans exactly one repeat.
engine::Mesh MapShapes::Walls(glm::vec2 center, glm::vec2 size, float height, float bay, float floor, float y0,
                              glm::vec2 uvOrigin) {
  engine::Mesh m;
  float x0 = center.x - size.x * 0.5f, x1 = center.x + size.x * 0.5f;
  float z0 = center.y - size.y * 0.5f, z1 = center.y + size.y * 0.5f;
  float v0 = uvOrigin.y + y0 / (floor * 4.0f), v = uvOrigin.y + height / (floor * 4.0f);
  float ux = size.x / (bay * 4.0f), uz = size.y / (bay * 4.0f);
  const float u0 = uvOrigin.x;
  // Walls share no vertices, so each keeps its own flat normal.
  auto wall = [&](glm::vec3 a, glm::vec3 b, glm::vec3 n, float u) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {{a.x, y0, a.z}, {b.x, y0, b.z}, {b.x, height, b.z}, {a.x, height, a.z}});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uv.insert(m.uv.end(), {{u0, v0}, {u0 + u, v0}, {u0 + u, v}, {u0, v}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  wall({x1, 0, z0}, {x0, 0, z0}, {0, 0, -1}, ux);
  wall({x0, 0, z1}, {x1, 0, z1}, {0, 0, 1}, ux);
  wall({x0, 0, z0}, {x0, 0, z1}, {-1, 0, 0}, uz);
  wall({x1, 0, z1}, {x1, 0, z0}, {1, 0, 0}, uz);
  // Make sure every face winds outwards whatever the order above.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
    if (glm::dot(glm::cross(b - a, c - a), m.normals[m.indices[i]]) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
  return m;
}

engine::Mesh MapShapes::Gable(glm::vec2 center, glm::vec2 size, float baseY, float rise, bool ridgeAlongX, float eaves) {
  engine::Mesh m;
  // Work in a frame where the ridge runs along local x; swap back at the end.
  float hl = (ridgeAlongX ? size.x : size.y) * 0.5f + eaves, hw = (ridgeAlongX ? size.y : size.x) * 0.5f + eaves;
  // Continues the roof slope out past the wall. With rise 2, half width 4 and eaves 0.5, the edge
  // drops 0.25 below baseY.
  float top = baseY + rise, low = baseY - eaves * rise / std::max(0.1f, hw - eaves);
  auto put = [&](float l, float y, float w) {
    return ridgeAlongX ? glm::vec3(center.x + l, y, center.y + w) : glm::vec3(center.x + w, y, center.y + l);
  };
  auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  };
  for (int side = -1; side <= 1; side += 2) {
    glm::vec3 e0 = put(-hl, low, side * hw), e1 = put(hl, low, side * hw);
    glm::vec3 r0 = put(-hl, top, 0), r1 = put(hl, top, 0);
    tri(e0, e1, r1);
    tri(e0, r1, r0);
  }
  // Gable ends, down to the wall tops.
  float gw = hw - eaves;
  for (int end = -1; end <= 1; end += 2) {
    // Set back by the eaves, so the triangle stands above the end wall while the roof overhangs
    // it.
    float l = end * (hl - eaves);
    tri(put(l, baseY, -gw), put(l, baseY, gw), put(l, top, 0));
  }
  // Outward (and upward) facing whatever the order above.
  glm::vec3 mid(center.x, baseY, center.y);
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    // A normal pointing towards the middle of the base marks an inward face. Triangles share no
    // vertices, so negating these three normals affects no other face.
    if (glm::dot(n, (a + b + c) / 3.0f - mid) < 0) {
      std::swap(m.indices[i + 1], m.indices[i + 2]);
      for (uint32_t k = 0; k < 3; ++k) m.normals[m.indices[i + k]] = -m.normals[m.indices[i + k]];
    }
  }
  return m;
}

// `foot` is the centre of the base; the box turns around it before being moved there.
engine::Mesh MapShapes::Block(glm::vec3 foot, glm::vec3 size, float yaw) {
  engine::MeshPtr box = engine::MeshBuilder::Box(size, {0, size.y * 0.5f, 0});
  glm::mat4 xf = glm::rotate(glm::translate(glm::mat4(1.0f), foot), glm::radians(yaw), glm::vec3(0, 1, 0));
  engine::MeshBuilder::Transform(*box, xf);
  return *box;
}

}  // namespace scenes
