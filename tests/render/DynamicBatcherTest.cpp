/*
 * Feeds box meshes to a DynamicBatcher and checks the merged vertices, indices and ranges it
 * produces. Parts are queued with Add, Finish makes the results readable, and Clear readies the
 * batcher for another frame. The checks follow each range through the index array into the shared
 * vertex array, as a draw call would.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "render/DynamicBatcher.h"

using render::DynamicBatcher;

namespace {
glm::vec3 Pos(const DynamicBatcher::Vertex& v) { return {v.pos[0], v.pos[1], v.pos[2]}; }
}  // namespace

TEST(DynamicBatcher, PacksPartsByLookPlacedInTheWorldWithTheirColoursAndGlow) {
  engine::MeshPtr box = engine::MeshBuilder::Box({2, 2, 2});
  DynamicBatcher::Look plain, textured;
  textured.texture = 5;
  DynamicBatcher b;
  glm::mat4 right = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
  glm::mat4 scaled = glm::scale(glm::mat4(1.0f), glm::vec3(1, 3, 1));
  // Submesh -1 takes the whole mesh, which is why the plain range later holds twice the box's
  // index count.
  b.Add(plain, *box, -1, glm::mat4(1.0f), {1, 0, 0, 1});
  // A glowing part of the same look shares the call: its glow rides in its vertices.
  b.Add(plain, *box, -1, right, {0, 1, 0, 1}, {1, 1, 0});
  b.Add(textured, *box, -1, scaled, {1, 1, 1, 1});
  b.Finish();
  ASSERT_EQ(b.ranges().size(), 2u);
  EXPECT_EQ(b.parts(), 3);
  // Picks the range by its texture, so the test doesn't depend on the order in which looks come
  // out.
  const auto& first = b.ranges()[0].look.texture == 0 ? b.ranges()[0] : b.ranges()[1];
  EXPECT_EQ(first.indexCount, 2 * box->indices.size());

  // The second box's vertices sit 10 to the right and carry its colour and glow; normals stay
  // unit length.
  float maxX = -1e9f, maxY = -1e9f;
  int green = 0, glowing = 0, dark = 0;
  // Counts per index, not per vertex: a corner shared by triangles counts each time, so the totals
  // compare with indices.size().
  for (uint32_t i = first.indexStart; i < first.indexStart + first.indexCount; ++i) {
    const auto& v = b.vertices()[b.indices()[i]];
    maxX = std::max(maxX, Pos(v).x);
    bool isGreen = v.color[1] == 1.0f && v.color[0] == 0.0f;
    green += isGreen ? 1 : 0;
    glowing += isGreen && v.emission[0] == 1.0f && v.emission[1] == 1.0f && v.emission[2] == 0.0f ? 1 : 0;
    dark += !isGreen && v.emission[0] == 0.0f && v.emission[1] == 0.0f ? 1 : 0;
    EXPECT_NEAR(glm::length(glm::vec3(v.normal[0], v.normal[1], v.normal[2])), 1.0f, 1e-4f);
  }
  // The box reaches 1 from its centre, so moved by 10 its right face is at 11.
  EXPECT_FLOAT_EQ(maxX, 11.0f);
  EXPECT_EQ(green, static_cast<int>(box->indices.size()));
  EXPECT_EQ(glowing, green);
  EXPECT_EQ(dark, static_cast<int>(box->indices.size()));
  const auto& tall = b.ranges()[0].look.texture == textured.texture ? b.ranges()[0] : b.ranges()[1];
  for (uint32_t i = tall.indexStart; i < tall.indexStart + tall.indexCount; ++i)
    maxY = std::max(maxY, Pos(b.vertices()[b.indices()[i]]).y);
  // Half height 1 scaled by 3.
  EXPECT_FLOAT_EQ(maxY, 3.0f);

  // A new frame starts empty.
  b.Clear();
  b.Finish();
  EXPECT_TRUE(b.empty());
  EXPECT_TRUE(b.ranges().empty());
}

TEST(DynamicBatcher, TakesOneSubmeshAndRefusesBrokenOnes) {
  engine::MeshPtr box = engine::MeshBuilder::Box({1, 1, 1});
  uint32_t half = static_cast<uint32_t>(box->indices.size() / 2);
  box->subMeshes = {{0, half}, {half, half}};
  DynamicBatcher b;
  b.Add({}, *box, 1, glm::mat4(1.0f), glm::vec4(1.0f));
  engine::Mesh broken = *box;
  // Index 0 belongs to submesh 0, the one added next, and 999 points past the box's vertices. The
  // part must be dropped whole, leaving one range and one part.
  broken.indices[0] = 999;
  b.Add({}, broken, 0, glm::mat4(1.0f), glm::vec4(1.0f));
  b.Finish();
  ASSERT_EQ(b.ranges().size(), 1u);
  EXPECT_EQ(b.ranges()[0].indexCount, half);
  EXPECT_EQ(b.parts(), 1);
  // Only the vertices that submesh uses are copied.
  EXPECT_LT(b.vertices().size(), box->vertices.size());
}
