/*
 * Builds meshes and judges them by their finished geometry: element counts, bounds, attribute
 * lengths and the way the triangles wind. Simple shapes run through a table of expected values,
 * while extrusion and merging have cases of their own because they must cope with input that
 * reverses the winding. FacesAgainstNormals serves these tests alike, since it compares winding
 * with the stored normals and needs to know nothing about the shape. The last test goes the other
 * way, damaging a valid box and expecting validation to refuse it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

// Every non-degenerate triangle must face the way its vertex normals say (front faces wind so
// the edge cross product points outward); a flipped face would be culled and leave a hole.
int FacesAgainstNormals(const Mesh& m) {
  int bad = 0;
  // Adding 2 to i, not subtracting it from the unsigned size, keeps an empty mesh from wrapping
  // round; a trailing partial triangle is skipped.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area, so a triangle pinched to a line or
    // point has no direction to compare.
    if (glm::length(n) < 1e-7f) continue;
    glm::vec3 vn = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    // Only the sign matters, so the normal sum is left unnormalised; a sum of zero counts as bad
    // too.
    if (glm::dot(n, vn) <= 0.0f) ++bad;
  }
  return bad;
}

void ExpectNear(glm::vec3 got, glm::vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

struct ShapeCase {
  const char* name;
  std::function<MeshPtr()> make;
  size_t vertices;
  size_t triangles;
  glm::vec3 min, max;
};

}  // namespace

TEST(MeshBuilder, ShapesHaveExpectedCountsBoundsAndOutwardFaces) {
  const float r = 0.5f;
  // The counts follow from the grids: a plane of 2 × 4 cells has 3 × 5 = 15 vertices and 2 × 4 × 2
  // = 16 triangles. The box has 24 vertices, not 8, because a corner needs a separate normal for
  // each of its three faces.
  std::vector<ShapeCase> cases = {
      {"box", [] { return MeshBuilder::Box({2, 4, 6}, {1, 0, 0}); }, 24, 12, {0, -2, -3}, {2, 2, 3}},
      {"plane", [] { return MeshBuilder::Plane(10, 20, 2, 4); }, 15, 16, {-5, 0, -10}, {5, 0, 10}},
      {"quad", [] { return MeshBuilder::Quad(2, 1); }, 4, 2, {-1, -0.5f, 0}, {1, 0.5f, 0}},
      // Side (17 × 2) plus two caps of centre + 17 rim vertices.
      {"cylinder", [&] { return MeshBuilder::Cylinder(r, 2, 16); }, 34 + 36, 32 + 32, {-r, -1, -r}, {r, 1, r}},
      {"sphere", [] { return MeshBuilder::Sphere(1, 16, 12); }, 17 * 13, 16 * 12 * 2, {-1, -1, -1}, {1, 1, 1}},
      {"capsule", [] { return MeshBuilder::Capsule(0.5f, 2, 12); }, 2 * 13 * 7 + 26, 2 * 12 * 6 * 2 + 24,
       {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = c.make();
    std::string error;
    EXPECT_TRUE(m->Validate(&error)) << error;
    EXPECT_EQ(m->vertexCount(), c.vertices);
    EXPECT_EQ(m->triangleCount(), c.triangles);
    EXPECT_EQ(m->normals.size(), m->vertexCount());
    EXPECT_EQ(m->uv.size(), m->vertexCount());
    ExpectNear(m->bounds().min, c.min, 0.02f);
    ExpectNear(m->bounds().max, c.max, 0.02f);
    EXPECT_EQ(FacesAgainstNormals(*m), 0);
  }
}

TEST(MeshBuilder, ExtrudesConcaveOutlinesOfEitherWinding) {
  // An L-shaped lot: 6 corners, so 6 wall quads and a 4-triangle roof whose area is the lot's.
  std::vector<glm::vec2> lot = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
    auto outline = lot;
    if (reversed) std::reverse(outline.begin(), outline.end());
    MeshPtr m = MeshBuilder::Extrude(outline, 3);
    EXPECT_EQ(m->triangleCount(), 6u * 2 + 4);
    EXPECT_EQ(FacesAgainstNormals(*m), 0);
    ExpectNear(m->bounds().max, {4, 3, 4});
    float roof = 0.0f;
    // The 6 walls take the first 12 triangles, so the roof starts at index 36; this relies on
    // Extrude writing the walls first.
    for (size_t i = 12 * 3; i < m->indices.size(); i += 3) {
      glm::vec3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]], c = m->vertices[m->indices[i + 2]];
      glm::vec3 n = glm::cross(b - a, c - a);
      EXPECT_GT(n.y, 0.0f);
      roof += glm::length(n) * 0.5f;
    }
    // The lot is a 4 × 4 square less a 2 × 2 corner: 16 - 4 = 12.
    EXPECT_NEAR(roof, 12.0f, 1e-4f);
  }
  // Two points enclose no area: the result is an empty mesh, not a null pointer.
  EXPECT_EQ(MeshBuilder::Extrude({{0, 0}, {1, 0}}, 1)->vertexCount(), 0u);
}

TEST(MeshBuilder, MergePlacesPartsAndKeepsMirroredPartsFacingOut) {
  MeshPtr box = MeshBuilder::Box();
  glm::mat4 right = glm::translate(glm::mat4(1.0f), {10, 0, 0});
  // The scale applies before the move, so this part spans x from -10.5 to -9.5 and y from -1 to 1.
  // Its negative x factor turns the triangles inside out unless Merge swaps their index order.
  glm::mat4 mirrored = glm::scale(glm::translate(glm::mat4(1.0f), {-10, 0, 0}), {-1, 2, 1});
  MeshPtr merged = MeshBuilder::Merge({{box.get(), glm::mat4(1.0f)}, {box.get(), right, -1, {1, 0, 0, 1}},
                                       {box.get(), mirrored}, {nullptr, glm::mat4(1.0f)}});
  EXPECT_TRUE(merged->Validate());
  // Three boxes of 24 vertices; the null part adds nothing.
  EXPECT_EQ(merged->vertexCount(), 72u);
  EXPECT_EQ(merged->triangleCount(), 36u);
  EXPECT_EQ(merged->subMeshCount(), 1);
  ExpectNear(merged->bounds().min, {-10.5f, -1, -0.5f});
  ExpectNear(merged->bounds().max, {10.5f, 1, 0.5f});
  EXPECT_EQ(FacesAgainstNormals(*merged), 0);
  // The tinted part carries its colour; the others stay white.
  ASSERT_EQ(merged->colors.size(), 72u);
  EXPECT_EQ(merged->colors[0], glm::vec4(1.0f));
  // Vertex 24 is the first of the second part, as parts are laid down in the order given.
  EXPECT_EQ(merged->colors[24], glm::vec4(1, 0, 0, 1));
}

TEST(MeshBuilder, MergeTintsAGlowByTheVertexColourOnlyWhenAsked) {
  MeshPtr board = MeshBuilder::Box();
  MeshBuilder::SetColor(*board, {0.5f, 1, 1, 1});
  MeshBuilder::Part plain{board.get(), glm::mat4(1.0f), -1, {1, 0.2f, 0.2f, 1}, {1, 1, 1}};
  MeshBuilder::Part tinted = plain;
  tinted.emissionByColor = true;
  MeshPtr merged = MeshBuilder::Merge({plain, tinted});
  // Two boxes of 24 vertices, so index 0 reads the plain part and index 24 the tinted one.
  ASSERT_EQ(merged->emissions.size(), 48u);
  EXPECT_EQ(merged->emissions[0], glm::vec3(1, 1, 1));
  // The glow takes the part's colour times the mesh's own: a red board glows red.
  EXPECT_EQ(merged->colors[24], glm::vec4(0.5f, 0.2f, 0.2f, 1));
  EXPECT_EQ(merged->emissions[24], glm::vec3(0.5f, 0.2f, 0.2f));
}

TEST(Mesh, ValidateRejectsBrokenGeometryAndChangesBumpTheVersion) {
  struct Case {
    const char* name;
    std::function<void(Mesh&)> breakIt;
  };
  // Each entry breaks one rule of a box with 24 vertices and 36 indices: 99 is no vertex, and a
  // submesh of 9 indices from 30 would end at 39.
  std::vector<Case> cases = {
      {"index past the end", [](Mesh& m) { m.indices[5] = 99; }},
      {"short normals", [](Mesh& m) { m.normals.pop_back(); }},
      {"short uvs", [](Mesh& m) { m.uv.resize(3); }},
      {"partial triangle", [](Mesh& m) { m.indices.push_back(0); }},
      {"submesh past the indices", [](Mesh& m) { m.subMeshes = {{30, 9}}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = MeshBuilder::Box();
    c.breakIt(*m);
    std::string error;
    EXPECT_FALSE(m->Validate(&error));
    EXPECT_FALSE(error.empty());
  }
  MeshPtr m = MeshBuilder::Box();
  unsigned v = m->version();
  m->vertices[0] = {5, 5, 5};
  // The vertex array is written directly, so this call is what raises the version and lets the
  // bounds take in the moved corner.
  m->MarkChanged();
  EXPECT_GT(m->version(), v);
  EXPECT_EQ(m->bounds().max, glm::vec3(5, 5, 5));
}
