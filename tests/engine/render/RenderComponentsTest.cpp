/*
 * Checks the state that decides what is drawn and how: materials on renderers, the list of live
 * renderers, camera choice and projection, settings per scene, and quality levels. Fixture tests
 * build objects in a fresh TestWorld, change them and read the state back, without drawing
 * anything. The screen size and the quality level are shared by the whole process, so the fixture
 * and the Reset calls put them back for the tests that follow.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// The pixel values in the camera tests hold only for this 1280 by 720 screen, whose centre is
// (640, 360).
struct RenderFixture : ::testing::Test {
  void SetUp() override { Screen::SetSize(1280, 720); }
  void TearDown() override { Screen::SetSize(1920, 1080); }
  TestWorld world;
};

// The camera counts as enabled as soon as it is added, so the order of these calls decides between
// cameras of equal depth.
Camera& MakeCamera(const char* name, float depth, const char* tag = "Untagged") {
  GameObject& go = GameObject::Create(name);
  go.tag = tag;
  Camera& c = go.AddComponent<Camera>();
  c.depth = depth;
  return c;
}
}  // namespace

TEST_F(RenderFixture, MaterialsAreCopiedOnFirstAccessOnly) {
  auto windows = std::make_shared<Material>("Windows");
  windows->emissionColor = {1, 0.9f, 0.6f};
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  auto& ra = a.AddComponent<MeshRenderer>(MeshBuilder::Box(), windows);
  auto& rb = b.AddComponent<MeshRenderer>(MeshBuilder::Box(), windows);

  // The first material() call swaps the shared material for a private copy, so that changes to it
  // stay with this renderer.
  MaterialPtr own = ra.material();
  EXPECT_NE(own, windows);
  EXPECT_EQ(own->name, "Windows (Instance)");
  EXPECT_EQ(ra.material(), own);  // the second access keeps the same instance
  EXPECT_EQ(ra.materials().size(), 1u);
  // Reading sharedMaterial() makes no copy, so b still points at the original.
  EXPECT_EQ(rb.sharedMaterial(), windows);

  own->EnableKeyword(Material::kEmission);
  // The renderer must recognise its own instance here. Taking it for a new shared material would
  // make the next access copy it again, and the caller's pointer would no longer be the one in
  // use.
  ra.SetMaterial(own);  // the game assigns the instance back after changing it
  EXPECT_EQ(ra.material(), own);
  EXPECT_FALSE(windows->IsKeywordEnabled(Material::kEmission));
  EXPECT_FALSE(rb.sharedMaterial()->IsKeywordEnabled(Material::kEmission));

  // A different shared material assigned later is copied again on the next access.
  auto plain = std::make_shared<Material>("Plain");
  ra.SetSharedMaterial(plain);
  EXPECT_EQ(ra.sharedMaterial(), plain);
  EXPECT_NE(ra.material(), plain);
}

TEST_F(RenderFixture, EmissionKeywordTogglesTheGlow) {
  Material m("Lamp");
  m.emissionColor = {2, 2, 1};
  // A colour alone gives no glow; the keyword has to be on too.
  EXPECT_EQ(m.activeEmission(), glm::vec3(0.0f));
  m.EnableKeyword(Material::kEmission);
  // Enabling twice stores the keyword once, so a single disable is enough to switch it off.
  m.EnableKeyword(Material::kEmission);
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.keywords().size(), 1u);
  EXPECT_EQ(m.activeEmission(), glm::vec3(2, 2, 1));
  m.DisableKeyword(Material::kEmission);
  // Disabling a keyword that was never enabled does nothing.
  m.DisableKeyword("_NOT_THERE");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.activeEmission(), glm::vec3(0.0f));
}

TEST_F(RenderFixture, RenderersListOnlyEnabledOnActiveObjects) {
  GameObject& go = GameObject::Create("house");
  auto& r = go.AddComponent<MeshRenderer>(MeshBuilder::Box(), nullptr);
  // Counts the entries for this renderer and not the list's size, so one listed twice would show
  // as 2.
  auto listed = [&] { return std::count(MeshRenderer::all().begin(), MeshRenderer::all().end(), &r); };
  EXPECT_EQ(listed(), 1);
  go.SetActive(false);
  EXPECT_EQ(listed(), 0);
  go.SetActive(true);
  r.SetEnabled(false);
  EXPECT_EQ(listed(), 0);
  // Enabled again first, so the renderer is in the list when it is destroyed and the destruction
  // itself has to take it out.
  r.SetEnabled(true);
  DestroyImmediate(go);
  EXPECT_TRUE(MeshRenderer::all().empty());
}

TEST_F(RenderFixture, MainCameraPrefersTaggedThenHighestDepth) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& low = MakeCamera("low", 0);
  Camera& high = MakeCamera("high", 5);
  EXPECT_EQ(Camera::main(), &high);
  Camera& tagged = MakeCamera("tagged", -1, "MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);  // a minimap camera with a higher depth does not take over
  // From here each step takes away the current winner to uncover the next one. A disabled
  // component and an inactive object both put a camera out of the running.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &high);
  high.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &low);
  Camera& tie = MakeCamera("tie", 0);
  EXPECT_EQ(Camera::main(), &low);  // equal depth: the one enabled first
  DestroyImmediate(low.gameObject());
  EXPECT_EQ(Camera::main(), &tie);
}

TEST_F(RenderFixture, WorldToScreenAndBackRoundTrips) {
  Camera& cam = MakeCamera("cam", 0);
  cam.transform().SetPosition({3, 2, -10});
  cam.transform().SetEulerAngles({10, 20, 0});
  cam.farClipPlane = 190;

  // The view centre lies straight ahead.
  glm::vec3 ahead = cam.transform().position() + cam.transform().forward() * 25.0f;
  // The z that comes back is the distance along the view direction in world units, here 25, and
  // not a depth between 0 and 1.
  glm::vec3 centre = cam.WorldToScreenPoint(ahead);
  EXPECT_NEAR(centre.x, 640, 1e-2);
  EXPECT_NEAR(centre.y, 360, 1e-2);
  EXPECT_NEAR(centre.z, 25, 1e-3);

  // Up in the world is up on the screen (smaller y) and right is right.
  EXPECT_LT(cam.WorldToScreenPoint(ahead + cam.transform().up()).y, 360);
  EXPECT_GT(cam.WorldToScreenPoint(ahead + cam.transform().right()).x, 640);
  // One unit behind the camera: the negative z is how a caller tells such a point from one in
  // front.
  EXPECT_LT(cam.WorldToScreenPoint(cam.transform().position() - cam.transform().forward()).z, 0);

  // Corners and an off-centre pixel, because a wrong aspect ratio or field of view would not show
  // at the centre.
  for (glm::vec2 px : {glm::vec2(0, 0), glm::vec2(1279, 719), glm::vec2(100, 600)}) {
    Ray ray = cam.ScreenPointToRay(px);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4);
    glm::vec3 p = ray.GetPoint(40.0f);
    glm::vec3 s = cam.WorldToScreenPoint(p);
    EXPECT_NEAR(s.x, px.x, 0.05);
    EXPECT_NEAR(s.y, px.y, 0.05);
    // Off centre, s.z is less than the 40 travelled along the slanted ray. Passing s whole hands
    // back the depth that ScreenToWorldPoint expects.
    glm::vec3 back = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-2);
  }
}

TEST_F(RenderFixture, ViewportCamerasMapIntoTheirRectangle) {
  Camera& mini = MakeCamera("minimap", 10);
  // Left, top, width and height as fractions of the screen. The middle is 0.75 + 0.125 = 0.875
  // across, or 1120 pixels, and 0.125 down, or 90 pixels.
  mini.viewport = {0.75f, 0.0f, 0.25f, 0.25f};
  mini.transform().SetPosition({0, 50, 0});
  // Pitched straight down, so the origin lies on the view axis, 50 units away.
  mini.transform().SetEulerAngles({90, 0, 0});
  glm::vec3 below = mini.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(below.x, 1280 * 0.875f, 0.05);
  EXPECT_NEAR(below.y, 720 * 0.125f, 0.05);
  EXPECT_NEAR(below.z, 50, 1e-3);
}

TEST_F(RenderFixture, RenderSettingsBelongToTheirScene) {
  // While this builder runs, Current() means the scene being loaded, even when another scene is
  // the active one.
  SceneRegistry::Register("NightMap", [](Scene&) {
    auto sky = std::make_shared<Material>("NightSky", ShaderKind::Sky);
    sky->skyTopColor = {0.01f, 0.02f, 0.05f};
    sky->skyHorizonColor = {0.05f, 0.06f, 0.12f};
    RenderSettings::Current().skybox = sky;
  });
  // This write gives the active scene its own settings, which the ForDrawing check after the
  // additive load depends on.
  RenderSettings::Current().fogDensity = 0.5f;  // the untitled active scene
  Scene* map = world.LoadScene("NightMap", LoadSceneMode::Additive);
  ASSERT_NE(map, nullptr);
  RenderSettings& night = RenderSettings::For(*map);
  ASSERT_TRUE(night.skybox);
  EXPECT_EQ(night.skybox->name, "NightSky");
  // The active scene has settings of its own, so those are drawn.
  EXPECT_EQ(&RenderSettings::ForDrawing(), &RenderSettings::For(*SceneManager::GetActiveScene()));

  unsigned v = night.environmentVersion();
  // Fog takes the sky's horizon colour and the ambient light follows the dark sky. The higher
  // version tells users of the old values that they are out of date.
  night.RecomputeAmbientFromSky();
  EXPECT_GT(night.environmentVersion(), v);
  EXPECT_EQ(night.fogColor, glm::vec3(0.05f, 0.06f, 0.12f));
  EXPECT_LT(night.ambientSkyColor.b, 0.1f);

  // Without a sky nothing is recomputed.
  RenderSettings plain;
  plain.RecomputeAmbientFromSky();
  EXPECT_EQ(plain.environmentVersion(), 0u);
  EXPECT_EQ(plain.fogColor, RenderSettings().fogColor);

  // A single load of the map drops the old scene's settings; the map's are drawn.
  ASSERT_NE(world.LoadScene("NightMap"), nullptr);
  EXPECT_EQ(RenderSettings::ForDrawing().skybox->name, "NightSky");
}

TEST(QualitySettingsTest, LevelsClampAndScaleLamps) {
  QualitySettings::Reset();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(QualitySettings::names().size(), static_cast<size_t>(QualitySettings::kLevels));
  QualitySettings::SetQualityLevel(42);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 6);
  // Read while the level is still at its top, before the next call lowers it. Out-of-range levels
  // go to the nearest end: 42 becomes 6 and -3 becomes 0.
  int best = QualitySettings::maxLamps();
  QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_LT(QualitySettings::maxLamps(), best);
  EXPECT_FALSE(QualitySettings::blobShadows());
  QualitySettings::Reset();
}
