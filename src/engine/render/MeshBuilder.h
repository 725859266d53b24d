#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Procedural geometry for everything the city is made of: vehicles, wheels, buildings, people and
// props are all built from these shapes (no model files are shipped). Every shape is centred on the
// origin unless said otherwise and has normals and uvs.
class MeshBuilder {
 public:
  // A box of `size` around `center`; 24 vertices so each face has its own normal.
  static MeshPtr Box(const glm::vec3& size = glm::vec3(1.0f), const glm::vec3& center = glm::vec3(0.0f));
  // A flat rectangle in the XZ plane facing +Y, split into segX × segZ cells; uvs repeat `uvTiles`.
  static MeshPtr Plane(float width, float depth, int segX = 1, int segZ = 1, glm::vec2 uvTiles = glm::vec2(1.0f));
  // A rectangle in the XY plane facing −Z, i.e. towards a camera that looks along +Z at it
  // (signs, plates, the text quads).
  static MeshPtr Quad(float width, float height);
  // A closed cylinder along Y (rotate it for wheels).
  static MeshPtr Cylinder(float radius, float height, int segments = 16);
  static MeshPtr Sphere(float radius, int longitude = 16, int latitude = 12);
  // A cylinder with round ends along Y; `height` is the full length including the ends.
  static MeshPtr Capsule(float radius, float height, int segments = 12);
  // A prism: the outline in the XZ plane (x, z pairs, either winding, simple polygon) raised from
  // y = 0 to `height`, with walls and a top cap; the bottom is left open (it stands on the ground).
  static MeshPtr Extrude(const std::vector<glm::vec2>& outline, float height);

  // One part of a merge: a mesh placed by a matrix, optionally one submesh only (−1 = all).
  struct Part {
    const Mesh* mesh = nullptr;
    glm::mat4 matrix{1.0f};
    int subMesh = -1;
    glm::vec4 color{1.0f};  // vertex colour for parts without colours of their own
    glm::vec3 emission{0.0f};  // glow added to the part's own vertex emissions
    glm::vec4 uvST{1, 1, 0, 0};  // uv scale (xy) and offset (zw) baked into the copied uvs
    float layer = 0.0f;          // picture of a texture set (kept when any part is not on 0)
    bool emissionByColor = false;  // `emission` times each vertex's colour
  };
  // All parts in one mesh with one submesh (for batching static geometry that shares a material).
  // Normals follow each part's matrix; colours, emissions, uvs and layers are kept when any part
  // has them (uvs of parts without any are 0). A part of one submesh brings only the vertices that
  // submesh uses.
  static MeshPtr Merge(const std::vector<Part>& parts);
  // Every vertex coloured `color` (shapes are white until tinted).
  static void SetColor(Mesh& mesh, const glm::vec4& color);
  // Vertices and normals moved by `m`, in place.
  static void Transform(Mesh& mesh, const glm::mat4& m);
};

}  // namespace engine
