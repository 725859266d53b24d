#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/TestWorld.h"
#include "render/MaterialBaker.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// A box split into three submeshes of four faces, two faces and the rest.
MeshPtr ThreePartBox() {
  MeshPtr box = MeshBuilder::Box({1, 1, 1});
  uint32_t n = static_cast<uint32_t>(box->indices.size());
  box->subMeshes = {{0, 12}, {12, 12}, {24, n - 24}};
  box->MarkChanged();
  return box;
}
}  // namespace

TEST(MaterialBaker, BakesOpaqueLooksIntoOneSubmeshEachAndRemakesOnChange) {
  TestWorld world;
  auto red = std::make_shared<Material>("Red");
  red->color = {1, 0, 0, 1};
  auto lamp = std::make_shared<Material>("Lamp");
  lamp->emissionColor = {1, 1, 0.5f};
  lamp->EnableKeyword(Material::kEmission);
  auto glass = std::make_shared<Material>("Glass");
  glass->transparent = true;
  GameObject& go = GameObject::Create("Bus");
  auto& r = go.AddComponent<MeshRenderer>(ThreePartBox(), red);
  r.sharedMaterials = {red, lamp, glass};

  render::MaterialBaker baker;
  const auto* baked = baker.Get(r);
  ASSERT_NE(baked, nullptr);
  // Red and the lamp share a look: one submesh; the glass is left to the caller.
  ASSERT_EQ(baked->mesh->subMeshCount(), 1);
  ASSERT_EQ(baked->looks.size(), 1u);
  EXPECT_EQ(baked->mesh->indices.size(), 24u);
  EXPECT_EQ(baked->looks[0]->color, glm::vec4(1.0f));
  EXPECT_EQ(baked->looks[0]->activeEmission(), glm::vec3(0.0f));
  ASSERT_EQ(baked->mesh->colors.size(), baked->mesh->vertexCount());
  ASSERT_EQ(baked->mesh->emissions.size(), baked->mesh->vertexCount());
  int reds = 0, glowing = 0;
  for (size_t i = 0; i < baked->mesh->vertexCount(); ++i) {
    reds += baked->mesh->colors[i] == glm::vec4(1, 0, 0, 1) && baked->mesh->emissions[i] == glm::vec3(0.0f);
    glowing += baked->mesh->colors[i] == glm::vec4(1.0f) && baked->mesh->emissions[i] == glm::vec3(1, 1, 0.5f);
  }
  EXPECT_GT(reds, 0);
  EXPECT_GT(glowing, 0);

  // Asked again unchanged: the same copy. A brake light going on makes a new one.
  const engine::Mesh* first = baked->mesh.get();
  EXPECT_EQ(baker.Get(r)->mesh.get(), first);
  lamp->emissionColor = {2, 0, 0};
  baked = baker.Get(r);
  ASSERT_NE(baked, nullptr);
  EXPECT_NE(baked->mesh.get(), first);
  EXPECT_NE(std::find(baked->mesh->emissions.begin(), baked->mesh->emissions.end(), glm::vec3(2, 0, 0)),
            baked->mesh->emissions.end());

  // A textured part is a look of its own: two submeshes for three parts still saves a call.
  auto sign = std::make_shared<Material>("Sign");
  sign->mainTexture = "brick";
  r.sharedMaterials = {red, sign, red};
  baked = baker.Get(r);
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(baked->mesh->subMeshCount(), 2);
  EXPECT_EQ(baked->mesh->indices.size(), 36u);
}

TEST(MaterialBaker, LeavesAloneWhatBakingWouldNotSaveAndForgetsUnusedRenderers) {
  TestWorld world;
  auto red = std::make_shared<Material>("Red");
  auto sign = std::make_shared<Material>("Sign");
  sign->mainTexture = "brick";
  GameObject& go = GameObject::Create("Car");
  auto& r = go.AddComponent<MeshRenderer>(ThreePartBox(), red);
  render::MaterialBaker baker;
  // One material over three submeshes: three calls of one look, so it bakes.
  EXPECT_NE(baker.Get(r), nullptr);
  // Every submesh a look of its own: nothing to gain.
  auto blue = std::make_shared<Material>("Blue");
  blue->mainTexture = "grass";
  r.sharedMaterials = {red, sign, blue};
  EXPECT_EQ(baker.Get(r), nullptr);
  // A single-submesh mesh is never copied.
  GameObject& plain = GameObject::Create("Plain");
  auto& one = plain.AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}), red);
  EXPECT_EQ(baker.Get(one), nullptr);
  EXPECT_EQ(baker.size(), 1u);
  baker.Collect();  // both were asked for since the last collect
  EXPECT_EQ(baker.size(), 1u);
  baker.Collect();  // nobody asked in between
  EXPECT_EQ(baker.size(), 0u);
}
