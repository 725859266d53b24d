#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace physics {

// Triangle soup of a static mesh collider. Shared and immutable, so Bullet can point into it.
struct MeshData {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

// The shape a collider asks for, in its own unscaled units; the physics system turns it into a
// Bullet shape with the transform's scale applied.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 size{1.0f};  // box: full extents
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: full height including both caps
  int axis = 1;          // capsule: 0 = X, 1 = Y, 2 = Z
  std::shared_ptr<const MeshData> mesh;
};

}  // namespace physics
