/*
 * Holds a triangle mesh behind a shared pointer and passes that pointer on in its shape
 * description, so the vertices are not copied. SetMesh checks everything before it replaces
 * anything, which is how a rejected mesh leaves the old one in place.
 */
#include "physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace physics {

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  SetMesh(std::move(vertices), std::move(indices));
}

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  auto reject = [&](const std::string& why) {
    std::string who = name().empty() ? "MeshCollider" : "MeshCollider on '" + name() + "'";
    engine::Log::Error(who + ": " + why + "; mesh not changed");
    return false;
  };
  // Seven indices would leave one over and are refused; an empty list passes.
  if (indices.size() % 3 != 0) return reject("index count " + std::to_string(indices.size()) + " is not whole triangles");
  if (indices.size() / 3 > static_cast<size_t>(INT32_MAX) || vertices.size() > static_cast<size_t>(INT32_MAX))
    return reject("too many triangles");
  for (uint32_t i : indices)
    if (i >= vertices.size()) return reject("index " + std::to_string(i) + " is past the last vertex");
  for (const glm::vec3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return reject("a vertex is not finite");
  // A fresh object is filled and then swapped in, so whoever still holds the old mesh keeps it
  // unchanged.
  auto data = std::make_shared<physics::MeshData>();
  data->vertices = std::move(vertices);
  data->indices = std::move(indices);
  mesh_ = std::move(data);
  ShapeChanged();
  return true;
}

physics::ShapeDesc MeshCollider::shapeSpec() const {
  physics::ShapeDesc spec;
  spec.kind = physics::ShapeDesc::Kind::Mesh;
  spec.mesh = mesh_;
  return spec;
}

}  // namespace physics
