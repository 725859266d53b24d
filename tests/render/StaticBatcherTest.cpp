#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/TestWorld.h"
#include "render/ProceduralTextures.h"
#include "render/StaticBatcher.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
MeshRenderer& House(const char* name, glm::vec3 at, const MaterialPtr& m, bool isStatic = true) {
  GameObject& go = GameObject::Create(name);
  go.transform().SetPosition(at);
  auto& r = go.AddComponent<MeshRenderer>(MeshBuilder::Box({4, 6, 4}), m);
  r.isStatic = isStatic;
  return r;
}
}  // namespace

TEST(StaticBatcher, MergesAlikeStaticRenderersPerCellAndRebuildsOnLookChanges) {
  TestWorld world;
  auto wall = std::make_shared<Material>("Wall");
  wall->mainTexture = "windows";
  wall->color = {0.9f, 0.8f, 0.7f, 1};
  auto red = std::make_shared<Material>("RedWall");
  red->mainTexture = "windows";
  red->color = {1, 0, 0, 1};
  auto glass = std::make_shared<Material>("Glass");
  glass->transparent = true;

  House("a", {0, 0, 0}, wall);
  House("b", {10, 0, 10}, red);  // another colour is baked, so it joins the same batch
  MeshRenderer& c = House("c", {20, 0, 5}, wall);
  House("far", {500, 0, 0}, wall);                     // another cell
  MeshRenderer& moving = House("bus", {5, 0, 5}, wall, false);
  MeshRenderer& window = House("glass", {5, 0, 8}, glass);

  render::StaticBatcher batcher;
  EXPECT_TRUE(batcher.Update(MeshRenderer::all()));
  ASSERT_EQ(batcher.batches().size(), 2u);
  EXPECT_FALSE(batcher.Contains(&moving));
  EXPECT_FALSE(batcher.Contains(&window));
  const auto& near = batcher.batches()[0].mesh->vertexCount() == 72 ? batcher.batches()[0] : batcher.batches()[1];
  EXPECT_EQ(near.mesh->vertexCount(), 72u);
  EXPECT_EQ(near.look->color, glm::vec4(1.0f));
  ASSERT_EQ(near.mesh->colors.size(), 72u);
  EXPECT_TRUE(std::count(near.mesh->colors.begin(), near.mesh->colors.end(), glm::vec4(1, 0, 0, 1)) == 24);
  EXPECT_FLOAT_EQ(near.bounds.max.x, 22.0f);

  // Nothing changed: no rebuild.
  EXPECT_FALSE(batcher.Update(MeshRenderer::all()));
  EXPECT_EQ(batcher.rebuilds(), 1);

  // The night switch lights one building's own material: its patch is merged again, the glow
  // baked into that building's vertices only, and it still shares its neighbours' batch.
  MaterialPtr own = c.material();
  own->emissionColor = {1, 1, 0.5f};
  own->EnableKeyword(Material::kEmission);
  EXPECT_TRUE(batcher.Update(MeshRenderer::all()));
  ASSERT_EQ(batcher.batches().size(), 2u);
  const auto& lit = batcher.batches()[0].mesh->vertexCount() == 72 ? batcher.batches()[0] : batcher.batches()[1];
  ASSERT_EQ(lit.mesh->emissions.size(), 72u);
  EXPECT_EQ(std::count(lit.mesh->emissions.begin(), lit.mesh->emissions.end(), glm::vec3(1, 1, 0.5f)), 24);
  EXPECT_EQ(std::count(lit.mesh->emissions.begin(), lit.mesh->emissions.end(), glm::vec3(0.0f)), 48);
  EXPECT_EQ(lit.emission, glm::vec3(0.0f));
  EXPECT_EQ(lit.look->activeEmission(), glm::vec3(0.0f));

  // Hiding a building takes it out of its batch.
  c.gameObject().SetActive(false);
  EXPECT_TRUE(batcher.Update(MeshRenderer::all()));
  EXPECT_FALSE(batcher.Contains(&c));
  EXPECT_EQ(batcher.batches().size(), 2u);
}

TEST(StaticBatcher, RemakesOnlyThePatchesThatChangedAndListsTheRest) {
  TestWorld world;
  auto wall = std::make_shared<Material>("Wall");
  MeshRenderer& a = House("a", {0, 0, 0}, wall);
  MeshRenderer& b = House("b", {200, 0, 0}, wall);
  House("c", {400, 0, 0}, wall);
  MeshRenderer& bus = House("bus", {5, 0, 5}, wall, false);
  render::StaticBatcher batcher;
  batcher.Update(MeshRenderer::all());
  ASSERT_EQ(batcher.batches().size(), 3u);
  EXPECT_EQ(batcher.cellRebuilds(), 3);
  ASSERT_EQ(batcher.others().size(), 1u);
  EXPECT_EQ(batcher.others()[0], &bus);

  // Moving the bus (not static) touches no batch.
  bus.transform().SetPosition({50, 0, 50});
  EXPECT_FALSE(batcher.Update(MeshRenderer::all()));

  // A static house moved by game code after all: its patch is merged again, and only that one.
  b.transform().SetPosition({210, 0, 0});
  EXPECT_TRUE(batcher.Update(MeshRenderer::all()));
  EXPECT_EQ(batcher.cellRebuilds(), 4);
  float maxX = -1e9f;
  for (const auto& batch : batcher.batches()) maxX = std::max(maxX, batch.bounds.max.x);
  EXPECT_FLOAT_EQ(maxX, 402.0f);
  bool moved = std::any_of(batcher.batches().begin(), batcher.batches().end(),
                           [](const auto& batch) { return batch.bounds.max.x == 212.0f; });
  EXPECT_TRUE(moved);

  // A house that stops being static leaves its batch for the per-frame list; a new one joins.
  a.isStatic = false;
  House("d", {0, 0, 20}, wall);
  EXPECT_TRUE(batcher.Update(MeshRenderer::all()));
  EXPECT_FALSE(batcher.Contains(&a));
  EXPECT_EQ(std::count(batcher.others().begin(), batcher.others().end(), &a), 1);
  EXPECT_EQ(batcher.cellRebuilds(), 5);
  EXPECT_EQ(batcher.batches().size(), 3u);

  // A destroyed house takes its patch's batch with it when it was the only one there.
  DestroyImmediate(b.gameObject());
  EXPECT_TRUE(batcher.Update(MeshRenderer::all()));
  EXPECT_EQ(batcher.batches().size(), 2u);
  EXPECT_FALSE(batcher.Update(MeshRenderer::all()));
}

TEST(StaticBatcher, BigMeshesStandAsTheirOwnBatchesWithoutACopy) {
  TestWorld world;
  auto road = std::make_shared<Material>("Road");
  road->color = {0.3f, 0.3f, 0.3f, 1};
  GameObject& tile = GameObject::Create("Tile");
  tile.transform().SetPosition({10, 0, 10});
  MeshPtr big = MeshBuilder::Plane(100, 100, 50, 50);  // 51 × 51 vertices
  ASSERT_GE(big->vertexCount(), render::StaticBatcher::kOwnBatchVertices);
  tile.AddComponent<MeshRenderer>(big, road).isStatic = true;
  House("small", {12, 0, 12}, road);
  render::StaticBatcher batcher;
  batcher.Update(MeshRenderer::all());
  ASSERT_EQ(batcher.batches().size(), 2u);
  const auto& own = batcher.batches()[0].mesh == big ? batcher.batches()[0] : batcher.batches()[1];
  EXPECT_EQ(own.mesh, big);
  EXPECT_EQ(own.color, road->color);
  EXPECT_FLOAT_EQ(own.matrix[3].x, 10.0f);
  EXPECT_FLOAT_EQ(own.bounds.max.x, 60.0f);
}

TEST(StaticBatcher, APatchOfManyLooksIsOneBatchWithGlowAndTextureInItsVertices) {
  // A map tile of three materials (dark walls, lit windows, brick) and a small house: one batch,
  // the glow and the texture layer of each part baked into its vertices, only the vertices each
  // submesh uses copied.
  TestWorld world;
  auto walls = std::make_shared<Material>("Walls");
  auto windows = std::make_shared<Material>("Windows");
  windows->emissionColor = {1, 0.9f, 0.6f};
  windows->EnableKeyword(Material::kEmission);
  auto bricks = std::make_shared<Material>("Bricks");
  bricks->mainTexture = "brick";
  bricks->mainTextureScale = {2, 3};
  MeshPtr big = MeshBuilder::Plane(100, 100, 50, 50);
  ASSERT_GE(big->vertexCount(), render::StaticBatcher::kOwnBatchVertices);
  uint32_t third = static_cast<uint32_t>(big->indices.size() / 3 / 3 * 3);
  big->subMeshes = {{0, third}, {third, third}, {2 * third, static_cast<uint32_t>(big->indices.size()) - 2 * third}};
  GameObject& tile = GameObject::Create("Tile");
  auto& r = tile.AddComponent<MeshRenderer>(big, walls);
  r.sharedMaterials = {walls, windows, bricks};
  r.isStatic = true;
  House("small", {12, 0, 12}, walls);
  render::StaticBatcher batcher;
  batcher.Update(MeshRenderer::all());
  ASSERT_EQ(batcher.batches().size(), 1u);
  const auto& b = batcher.batches()[0];
  EXPECT_TRUE(b.textureSet);
  EXPECT_TRUE(b.look->mainTexture.empty());
  EXPECT_EQ(b.mesh->indices.size(), big->indices.size() + 36u);
  EXPECT_LT(b.mesh->vertexCount(), 2 * big->vertexCount());
  ASSERT_EQ(b.mesh->emissions.size(), b.mesh->vertexCount());
  ASSERT_EQ(b.mesh->layers.size(), b.mesh->vertexCount());
  ASSERT_EQ(b.mesh->uv.size(), b.mesh->vertexCount());
  const float brick = static_cast<float>(render::ProceduralTextures::LayerOf("brick"));
  size_t glowing = 0, bricked = 0;
  for (size_t i = 0; i < b.mesh->vertexCount(); ++i) {
    glowing += b.mesh->emissions[i] == glm::vec3(1, 0.9f, 0.6f) ? 1 : 0;
    bricked += b.mesh->layers[i] == brick ? 1 : 0;
  }
  EXPECT_GT(glowing, 0u);
  EXPECT_GT(bricked, 0u);
  EXPECT_LT(glowing + bricked, b.mesh->vertexCount());
  // The brick part's tiling is in its uvs: the plane's 0…1 became 0…2 across.
  float maxU = 0.0f;
  for (size_t i = 0; i < b.mesh->vertexCount(); ++i)
    if (b.mesh->layers[i] == brick) maxU = std::max(maxU, b.mesh->uv[i].x);
  EXPECT_FLOAT_EQ(maxU, 2.0f);
}
