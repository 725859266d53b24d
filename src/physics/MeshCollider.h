#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "physics/Collider.h"

namespace physics {

// A triangle mesh for static geometry (roads, terrain, building shells). Meant for colliders
// without a Rigidbody; under a moving body it still collides but its mass is taken from its box.
// Rays hit both faces of a triangle, so the winding of generated meshes does not matter.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);

  // False (and the old mesh kept) when the indices are not whole triangles or point past the
  // vertices; the reason is logged.
  bool SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  const std::shared_ptr<const physics::MeshData>& mesh() const { return mesh_; }
  physics::ShapeDesc shapeSpec() const override;

 private:
  std::shared_ptr<const physics::MeshData> mesh_;
};

}  // namespace physics
