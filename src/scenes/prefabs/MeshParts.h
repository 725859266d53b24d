#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace scenes::prefabs {

// Collects placed shapes into the material slots of one mesh: each slot becomes one submesh, so a
// single renderer draws a whole painted body with one material per livery colour.
class MeshParts {
 public:
  explicit MeshParts(int slots = 1) : slots_(static_cast<size_t>(slots)) {}

  void Add(int slot, engine::MeshPtr mesh, const glm::mat4& matrix = glm::mat4(1.0f));
  void Box(int slot, const glm::vec3& size, const glm::vec3& center);
  // A box turned about X by `pitchDegrees` (windscreens, pillars along a raked front).
  void TiltedBox(int slot, const glm::vec3& size, const glm::vec3& center, float pitchDegrees);
  // A side profile in (z, y) pairs raised across the vehicle from x = −halfWidth to +halfWidth.
  void Profile(int slot, const std::vector<glm::vec2>& zy, float halfWidth, float xCenter = 0.0f);
  // A wheel-like disc: a cylinder whose axis runs along X.
  void Disc(int slot, float radius, float thickness, const glm::vec3& center, int segments = 16);

  bool empty() const;
  // One submesh per slot, in slot order (empty slots give empty submeshes).
  engine::MeshPtr Build(const std::string& name) const;

 private:
  struct Placed {
    engine::MeshPtr mesh;
    glm::mat4 matrix;
  };
  std::vector<std::vector<Placed>> slots_;
};

}  // namespace scenes::prefabs
