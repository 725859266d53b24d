#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "render/FrontEnd.h"
#include "../support/TestWindow.h"
#include "Picture.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// One window for the whole suite: opening a GL context is the slow part.
class FrontEndSmoke : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    front_ = testsupport::OpenTestWindow(640, 360, &error_);
  }
  // The window stays open until the process ends: closing it unloads the GL driver, whose
  // leftover allocations the leak checker could then no longer tell apart from ours.
  static void TearDownTestSuite() {}
  void SetUp() override {
    if (!front_) GTEST_SKIP() << "no window: " << error_;
  }

  // A grey box on a grass plane, a sun and a camera looking at the box from behind and above.
  void BuildScene(bool night) {
    auto grass = std::make_shared<Material>("Grass");
    grass->mainTexture = "grass";
    grass->mainTextureScale = {8, 8};
    GameObject& ground = GameObject::Create("Ground");
    auto& gr = ground.AddComponent<MeshRenderer>(MeshBuilder::Plane(200, 200), grass);
    gr.isStatic = true;

    box_ = std::make_shared<Material>("Box");
    box_->color = {0.8f, 0.3f, 0.2f, 1};
    box_->emissionColor = {1.0f, 0.9f, 0.5f};
    GameObject& box = GameObject::Create("Box");
    box.transform().SetPosition({0, 1, 10});
    box.AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), box_);
    box.AddComponent<BlobShadow>(glm::vec2(5.0f, 5.0f)).heightOffset = -0.98f;

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    Light& light = sun.AddComponent<Light>(LightType::Directional);
    light.intensity = night ? 0.0f : 1.0f;

    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 3, 0});
    cam.transform().LookAt({0, 1, 10});
    // Tilt up so the upper part of the view is sky.
    cam.transform().SetEulerAngles(cam.transform().eulerAngles() + glm::vec3(-8, 0, 0));
    Camera& c = cam.AddComponent<Camera>();
    c.farClipPlane = 190;

    RenderSettings& env = RenderSettings::Current();
    env.sun = &light;
    if (night) {
      auto sky = std::make_shared<Material>("NightSky", ShaderKind::Sky);
      sky->skyTopColor = {0.01f, 0.015f, 0.05f};
      sky->skyHorizonColor = {0.04f, 0.05f, 0.1f};
      sky->skyGroundColor = {0.02f, 0.02f, 0.03f};
      sky->skyStars = true;
      env.skybox = sky;
      env.RecomputeAmbientFromSky();
    }
  }

  Picture Shoot(const char* name) {
    world_.RunFrames(1);
    front_->PumpEvents();
    front_->Render();
    std::string path = world_.home() + "/" + name + ".png";
    EXPECT_TRUE(front_->Screenshot(path));
    // Keep the pictures for a person to look at when asked to.
    if (const char* keep = std::getenv("MINIBUS_TEST_SHOTS"))
      std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    Picture p;
    EXPECT_TRUE(Picture::Load(path, &p)) << path;
    return p;
  }

  static render::FrontEnd* front_;
  static std::string error_;
  TestWorld world_;
  MaterialPtr box_;
};

render::FrontEnd* FrontEndSmoke::front_ = nullptr;
std::string FrontEndSmoke::error_;

}  // namespace

TEST_F(FrontEndSmoke, DayScreenshotIsDrawnWithABlueSkyAndNoGlError) {
  BuildScene(false);
  Picture p = Shoot("day");
  ASSERT_EQ(p.w, front_->width());
  ASSERT_EQ(p.h, front_->height());
  EXPECT_GT(p.Variance(), 0.002f);
  glm::vec3 sky = p.Mean(0, 0, 1, 0.1f);
  EXPECT_GT(sky.b, 0.6f);
  EXPECT_GT(sky.b, sky.r);
  // The ground below is green grass, the box in the middle is reddish.
  glm::vec3 ground = p.Mean(0, 0.9f, 0.2f, 1.0f);
  EXPECT_GT(ground.g, ground.b);
  glm::vec3 box = p.Mean(0.47f, 0.55f, 0.53f, 0.65f);
  EXPECT_GT(box.r, box.g + 0.1f);
  EXPECT_FALSE(front_->glErrorSeen());
  EXPECT_GT(front_->lastDrawCalls(), 2);
  EXPECT_LT(front_->lastDrawCalls(), 20);
}

TEST_F(FrontEndSmoke, NightSkyIsDarkAndEmissionMakesTheBoxGlow) {
  BuildScene(true);
  Picture dark = Shoot("night");
  glm::vec3 sky = dark.Mean(0, 0, 1, 0.1f);
  EXPECT_LT(sky.r + sky.g + sky.b, 0.45f);
  glm::vec3 unlitBox = dark.Mean(0.47f, 0.55f, 0.53f, 0.65f);

  box_->EnableKeyword(Material::kEmission);
  Picture glow = Shoot("night-glow");
  glm::vec3 litBox = glow.Mean(0.47f, 0.55f, 0.53f, 0.65f);
  EXPECT_GT(litBox.r, unlitBox.r + 0.3f);
  EXPECT_FALSE(front_->glErrorSeen());
}

TEST_F(FrontEndSmoke, HeadlightsLightTheRoadAtNight) {
  BuildScene(true);
  Picture before = Shoot("night-no-lamp");
  GameObject& lamp = GameObject::Create("Headlight");
  lamp.transform().SetPosition({0, 1.5f, 2});
  lamp.transform().SetEulerAngles({20, 0, 0});
  Light& spot = lamp.AddComponent<Light>(LightType::Spot);
  spot.intensity = 20;
  spot.range = 30;
  spot.spotAngle = 60;
  Picture after = Shoot("night-lamp");
  glm::vec3 a = before.Mean(0.3f, 0.75f, 0.7f, 0.95f), b = after.Mean(0.3f, 0.75f, 0.7f, 0.95f);
  EXPECT_GT(b.g, a.g + 0.05f);
}

// A view that lights no lamp is drawn by a program without the lamp loop; it must give the
// picture the full program gives when its only lamp adds nothing (a black one).
TEST_F(FrontEndSmoke, DayWithoutLampsLooksAsWithADarkLamp) {
  BuildScene(false);
  Picture without = Shoot("day-no-lamp");
  GameObject& lamp = GameObject::Create("Dark lamp");
  lamp.transform().SetPosition({0, 2, 8});
  Light& point = lamp.AddComponent<Light>(LightType::Point);
  point.color = {0, 0, 0};
  point.intensity = 1;
  point.range = 20;
  Picture with = Shoot("day-dark-lamp");
  ASSERT_EQ(without.rgb.size(), with.rgb.size());
  int worst = 0;
  for (size_t i = 0; i < with.rgb.size(); ++i) worst = std::max(worst, std::abs(with.rgb[i] - without.rgb[i]));
  EXPECT_LE(worst, 2) << "the lamp-free program draws a different picture";
  EXPECT_GT(without.Variance(), 0.002f);
  EXPECT_FALSE(front_->glErrorSeen());
}

TEST_F(FrontEndSmoke, PlateTextAndBlobShadowShowUp) {
  BuildScene(false);
  Picture plain = Shoot("no-text");
  GameObject& plate = GameObject::Create("Plate");
  plate.transform().SetPosition({0, 1, 8.9f});
  auto& t = plate.AddComponent<TextMesh>();
  t.text = "B 1234 XY";
  t.characterSize = 0.1f;
  t.fontSize = 60;
  t.color = {1, 1, 1, 1};
  Picture text = Shoot("text");
  // White letters on the red box make its face brighter and less red.
  glm::vec3 a = plain.Mean(0.45f, 0.6f, 0.55f, 0.68f), b = text.Mean(0.45f, 0.6f, 0.55f, 0.68f);
  EXPECT_GT(b.g, a.g + 0.03f);
  // The shadow darkens the grass right next to the box's base.
  glm::vec3 nearBox = plain.Mean(0.45f, 0.74f, 0.55f, 0.77f);
  for (BlobShadow* s : BlobShadow::all()) s->opacity = 0.0f;
  Picture noShadow = Shoot("no-shadow");
  glm::vec3 bare = noShadow.Mean(0.45f, 0.74f, 0.55f, 0.77f);
  EXPECT_LT(nearBox.g, bare.g - 0.02f);
}

TEST_F(FrontEndSmoke, ScreenshotOntoAFolderFailsAndKeepsTheFolder) {
  BuildScene(false);
  world_.RunFrames(1);
  front_->Render();
  std::filesystem::create_directories(world_.home() + "/shots");
  EXPECT_FALSE(front_->Screenshot(world_.home() + "/shots"));
  EXPECT_TRUE(std::filesystem::is_directory(world_.home() + "/shots"));
}

// A route's worth of city: 40 × 40 blocks of buildings in a handful of looks, lamps and props,
// 25 vehicles of six parts and 40 people of six limbs, all in view of a high camera.
TEST_F(FrontEndSmoke, BusyCityStaysWithinTheDrawCallBudget) {
  BuildScene(false);
  const char* looks[] = {"windows", "brick", "concrete", "pavement"};
  std::vector<MaterialPtr> mats;
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<Material>("Building" + std::to_string(i));
    m->mainTexture = looks[i % 4];
    m->color = glm::vec4(0.6f + 0.05f * i, 0.6f, 0.7f - 0.04f * i, 1);
    mats.push_back(m);
  }
  MeshPtr block = MeshBuilder::Box({8, 1, 8}), tower = MeshBuilder::Box({6, 12, 6});
  for (int x = 0; x < 40; ++x)
    for (int z = 0; z < 40; ++z) {
      GameObject& b = GameObject::Create("Block");
      b.transform().SetPosition({(x - 20) * 12.0f, 0.5f, z * 12.0f + 20});
      b.AddComponent<MeshRenderer>(block, mats[(x + z) % 8]).isStatic = true;
      GameObject& t = GameObject::Create("Tower", &b.transform());
      t.transform().SetLocalPosition({0, 6, 0});
      t.AddComponent<MeshRenderer>(tower, mats[(x * 3 + z) % 8]).isStatic = true;
    }
  MeshPtr body = MeshBuilder::Box({2, 1.5f, 5}), wheel = MeshBuilder::Cylinder(0.4f, 0.3f);
  auto paint = std::make_shared<Material>("Paint");
  auto tyre = std::make_shared<Material>("Tyre");
  tyre->color = {0.1f, 0.1f, 0.1f, 1};
  std::vector<GameObject*> cars;
  for (int i = 0; i < 25; ++i) {
    GameObject& car = GameObject::Create("Car");
    cars.push_back(&car);
    car.transform().SetPosition({(i % 5) * 6.0f - 12, 0.8f, 14.0f + (i / 5) * 8});
    auto& r = car.AddComponent<MeshRenderer>(body, paint);
    r.material()->color = glm::vec4(0.2f * (i % 5), 0.3f, 0.8f, 1);  // each livery its own
    car.AddComponent<BlobShadow>(glm::vec2(2.4f, 5.4f));
    for (int w = 0; w < 4; ++w) {
      GameObject& wh = GameObject::Create("Wheel", &car.transform());
      wh.transform().SetLocalPosition({w % 2 ? 1.0f : -1.0f, -0.4f, w / 2 ? 1.6f : -1.6f});
      wh.transform().SetLocalEulerAngles({0, 0, 90});
      wh.AddComponent<MeshRenderer>(wheel, tyre);
    }
  }
  MeshPtr limb = MeshBuilder::Capsule(0.12f, 0.8f), torso = MeshBuilder::Capsule(0.25f, 0.9f);
  for (int i = 0; i < 40; ++i) {
    GameObject& person = GameObject::Create("Person");
    person.transform().SetPosition({(i % 10) * 2.5f - 12, 0, 10.0f + (i / 10) * 3});
    person.AddComponent<MeshRenderer>(torso, paint);
    person.AddComponent<BlobShadow>(glm::vec2(0.8f));
    for (int l = 0; l < 5; ++l)
      GameObject::Create("Limb", &person.transform()).AddComponent<MeshRenderer>(limb, tyre);
  }
  GameObject& cam = *GameObject::Find("Main Camera");
  cam.transform().SetPosition({0, 40, -20});
  cam.transform().LookAt({0, 0, 120});
  cam.GetComponent<Camera>()->farClipPlane = 250;

  Picture p = Shoot("busy");
  int firstCalls = front_->lastDrawCalls();
  double firstMs = front_->lastSubmitMs();
  int rebuilds = front_->batchRebuilds();
  // Later frames reuse the batches built in the first one, while the cars drive on.
  for (int i = 0; i < 3; ++i) {
    for (GameObject* car : cars) car->transform().Translate({0, 0, 0.5f});
    world_.RunFrames(1);
    front_->Render();
  }
  EXPECT_EQ(front_->batchRebuilds(), rebuilds);
  EXPECT_EQ(front_->lastDrawCalls(), firstCalls);
  std::printf("busy city: %d draw calls; submit %.1f ms first frame (batching), %.1f ms after\n",
              front_->lastDrawCalls(), firstMs, front_->lastSubmitMs());
  ::testing::Test::RecordProperty("drawCalls", front_->lastDrawCalls());
  ::testing::Test::RecordProperty("submitMs", std::to_string(front_->lastSubmitMs()));
  EXPECT_LE(front_->lastDrawCalls(), 200);
  EXPECT_GT(p.Variance(), 0.002f);
  EXPECT_FALSE(front_->glErrorSeen());
}

TEST_F(FrontEndSmoke, UiIsPaintedOverTheScene) {
  BuildScene(false);
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  auto rect = [&](const char* name, glm::vec2 size, glm::vec2 pos) -> GameObject& {
    GameObject& go = GameObject::Create(name, &canvas.transform());
    auto& rt = RectTransform::Of(go);
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    return go;
  };
  auto& button = rect("btnStart", {400, 200}, {-500, 0}).AddComponent<Image>();
  button.sprite = "rounded";
  button.color = {1.0f, 0.5f, 0.0f, 1};
  GameObject& labelBack = rect("labelBack", {700, 220}, {450, 0});
  labelBack.AddComponent<Image>().color = {0, 0, 0, 1};
  auto& label = rect("label", {700, 220}, {450, 0}).AddComponent<Text>();
  label.text = "MULAI";
  label.fontSize = 120;
  label.bold = true;

  Picture p = Shoot("ui");
  glm::vec3 btn = p.Mean(0.2f, 0.45f, 0.28f, 0.55f);
  EXPECT_GT(btn.r, 0.9f);
  EXPECT_NEAR(btn.g, 0.5f, 0.05f);
  EXPECT_LT(btn.b, 0.1f);
  // White letters on the black panel: bright pixels appear, the panel stays mostly dark.
  float brightest = 0;
  for (int y = static_cast<int>(p.h * 0.42f); y < static_cast<int>(p.h * 0.58f); ++y)
    for (int x = static_cast<int>(p.w * 0.62f); x < static_cast<int>(p.w * 0.85f); ++x)
      brightest = std::max(brightest, p.At(x, y).g);
  EXPECT_GT(brightest, 0.9f);
  glm::vec3 panel = p.Mean(0.62f, 0.42f, 0.85f, 0.58f);
  EXPECT_GT(panel.g, 0.05f);
  EXPECT_LT(panel.g, 0.6f);
  EXPECT_FALSE(front_->glErrorSeen());
}

// Figures and lamps are often built one mesh per object: equal data is drawn as instances of one
// mesh, small distinct parts of one look are packed into one draw, and specks too small to see
// cost no draw call at all. Either way the count does not grow with the number of parts.
TEST_F(FrontEndSmoke, ManySmallPartsCostAFixedNumberOfDraws) {
  BuildScene(false);
  auto paint = std::make_shared<Material>("Paint");
  auto addBox = [&](glm::vec3 at, glm::vec3 size, const MaterialPtr& m) {
    GameObject& go = GameObject::Create("Crate");
    go.transform().SetPosition(at);
    go.AddComponent<MeshRenderer>(MeshBuilder::Box(size), m);
  };
  auto crates = [&](int from, int to, bool equal) {
    for (int i = from; i < to; ++i)
      addBox({-6.0f + 0.3f * i, 1, 12.0f + 0.5f * i}, glm::vec3(equal ? 1.0f : 0.5f + 0.02f * i), paint);
  };
  crates(0, 20, true);
  Shoot("equal-crates");
  const int equal20 = front_->lastDrawCalls();
  crates(20, 40, true);
  Shoot("more-equal-crates");
  EXPECT_EQ(front_->lastDrawCalls(), equal20);
  crates(0, 20, false);
  Shoot("odd-crates");
  const int odd20 = front_->lastDrawCalls();
  EXPECT_LE(odd20, equal20 + 1);
  crates(20, 40, false);
  Shoot("more-odd-crates");
  EXPECT_EQ(front_->lastDrawCalls(), odd20);

  // A 2 cm pebble of its own look 60 m away is well under a pixel; under the camera it is not.
  auto stone = std::make_shared<Material>("Stone");
  stone->mainTexture = "checker";
  addBox({0, 0.5f, 60}, glm::vec3(0.02f), stone);
  Shoot("far-pebble");
  EXPECT_EQ(front_->lastDrawCalls(), odd20);
  addBox({0, 2.8f, 2.0f}, glm::vec3(0.02f), stone);
  Shoot("near-pebble");
  EXPECT_EQ(front_->lastDrawCalls(), odd20 + 1);
  EXPECT_FALSE(front_->glErrorSeen());
}

// Alt-tabbing away mid-drive: the held throttle key lets go and the game hears that focus went and
// came back.
TEST_F(FrontEndSmoke, LosingFocusReleasesHeldKeysAndIsReported) {
  BuildScene(false);
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  push(key);
  front_->PumpEvents();
  world_.RunFrames(1);
  ASSERT_TRUE(Input::GetKey(KeyCode::W));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  front_->PumpEvents();
  world_.RunFrames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(front_->focused());
  EXPECT_FALSE(Application::isFocused());

  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(focus);
  front_->PumpEvents();
  EXPECT_TRUE(front_->focused());
  EXPECT_TRUE(Application::isFocused());
}

// The widgets that are more than a coloured box: the colour picker's square and hue bar, a text
// box's caret while it has focus, a slider's filled track, a toggle's check mark, the steering
// wheel turning with its rotation, and a second camera's view (the minimap) in its own corner.
TEST_F(FrontEndSmoke, WidgetsShowTheirState) {
  BuildScene(false);
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  auto rect = [&](const char* name, glm::vec2 size, glm::vec2 pos) -> GameObject& {
    GameObject& go = GameObject::Create(name, &canvas.transform());
    auto& rt = RectTransform::Of(go);
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    return go;
  };
  // Screen fractions of a canvas rectangle (the canvas is 1920 × 1080, centred, y up).
  auto area = [](glm::vec2 size, glm::vec2 pos) {
    return glm::vec4((960 + pos.x - size.x / 2) / 1920, (540 - pos.y - size.y / 2) / 1080,
                     (960 + pos.x + size.x / 2) / 1920, (540 - pos.y + size.y / 2) / 1080);
  };
  auto mean = [](const Picture& p, glm::vec4 a) { return p.Mean(a.x, a.y, a.z, a.w); };

  rect("pickerBack", {620, 520}, {-600, 0}).AddComponent<Image>().color = {0.5f, 0.5f, 0.5f, 1};
  auto& picker = rect("picker", {600, 500}, {-600, 0}).AddComponent<ColorPicker>();
  picker.SetHSV({0.0f, 1.0f, 1.0f});
  rect("fieldBack", {500, 120}, {400, 350}).AddComponent<Image>().color = {1, 1, 1, 1};
  auto& field = rect("field", {500, 120}, {400, 350}).AddComponent<InputField>();
  auto& slider = rect("slider", {600, 80}, {400, 150}).AddComponent<Slider>();
  slider.SetValue(0.75f);
  GameObject& toggleGo = rect("toggle", {150, 150}, {150, -150});
  auto& check = rect("check", {150, 150}, {150, -150}).AddComponent<Image>();
  check.sprite = "checkmark";
  check.color = {0, 1, 0, 1};
  auto& toggle = toggleGo.AddComponent<Toggle>();
  toggle.SetGraphic(&check);
  toggle.SetIsOn(true);
  GameObject& wheelGo = rect("wheel", {300, 300}, {550, -250});
  wheelGo.AddComponent<Image>().sprite = "wheel";
  GameObject& mini = GameObject::Create("MiniMap");
  mini.transform().SetPositionAndRotation({0, 120, 10}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  Camera& miniCam = mini.AddComponent<Camera>();
  miniCam.depth = 1;
  miniCam.viewport = {0.02f, 0.7f, 0.15f, 0.25f};
  miniCam.clearFlags = Camera::ClearFlags::SolidColor;
  miniCam.backgroundColor = {1, 0, 1, 1};
  miniCam.cullingMask = 0;  // nothing but its background, so the check is plain
  field.ActivateInputField();

  Picture on = Shoot("widgets");
  // Picker: the square runs from white (top left) to pure red (top right) and black (bottom); the
  // hue bar holds red, green and blue.
  glm::vec4 sq = area({600, 500}, {-600, 0});
  float sqW = (sq.z - sq.x) * (1 - picker.hueBarWidth - picker.gap);
  glm::vec3 topLeft = on.Mean(sq.x + 0.01f, sq.y + 0.01f, sq.x + 0.03f, sq.y + 0.04f);
  glm::vec3 topRight = on.Mean(sq.x + sqW - 0.03f, sq.y + 0.01f, sq.x + sqW - 0.01f, sq.y + 0.04f);
  glm::vec3 bottom = on.Mean(sq.x + 0.01f, sq.w - 0.04f, sq.x + sqW - 0.01f, sq.w - 0.01f);
  EXPECT_GT(topLeft.g, 0.85f);
  EXPECT_GT(topRight.r, 0.85f);
  EXPECT_LT(topRight.g, 0.25f);
  EXPECT_LT(bottom.r + bottom.g + bottom.b, 0.3f);
  float hueX0 = sq.z - (sq.z - sq.x) * picker.hueBarWidth + 0.003f;
  auto hueShare = [&](auto test) { return on.Share(hueX0, sq.y, sq.z - 0.003f, sq.w, test); };
  EXPECT_GT(hueShare([](glm::vec3 c) { return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f; }), 0.03f);
  EXPECT_GT(hueShare([](glm::vec3 c) { return c.g > 0.8f && c.r < 0.3f && c.b < 0.3f; }), 0.03f);
  EXPECT_GT(hueShare([](glm::vec3 c) { return c.b > 0.8f && c.r < 0.3f && c.g < 0.3f; }), 0.03f);
  // Slider at three quarters: the filled start is lighter than the track's empty end.
  glm::vec4 sl = area({600, 80}, {400, 150});
  float slW = sl.z - sl.x;
  glm::vec3 filled = on.Mean(sl.x + slW * 0.1f, sl.y + 0.01f, sl.x + slW * 0.4f, sl.w - 0.01f);
  glm::vec3 empty = on.Mean(sl.x + slW * 0.9f, sl.y + 0.01f, sl.x + slW * 0.98f, sl.w - 0.01f);
  EXPECT_GT(filled.r + filled.g + filled.b, empty.r + empty.g + empty.b + 0.3f);
  // The minimap corner shows its own camera's background.
  glm::vec3 corner = on.Mean(0.05f, 0.75f, 0.12f, 0.9f);
  EXPECT_GT(corner.r, 0.9f);
  EXPECT_LT(corner.g, 0.1f);

  field.DeactivateInputField();
  toggle.SetIsOn(false);
  wheelGo.transform().SetLocalEulerAngles({0, 0, 90});
  Picture off = Shoot("widgets-changed");
  // The caret is a dark line in the white box only while it has the focus.
  glm::vec4 fb = area({500, 120}, {400, 350});
  auto darkShare = [&](const Picture& p) { return p.Share(fb.x, fb.y, fb.z, fb.w, [](glm::vec3 c) { return c.r < 0.3f; }); };
  EXPECT_GT(darkShare(on), 0.0f);
  EXPECT_EQ(darkShare(off), 0.0f);
  // The check mark goes with the toggle; the wheel's spokes turn with it.
  glm::vec4 tg = area({150, 150}, {150, -150});
  auto green = [](glm::vec3 c) { return c.g > 0.8f && c.r < 0.3f; };
  EXPECT_GT(on.Share(tg.x, tg.y, tg.z, tg.w, green), 0.02f);
  EXPECT_EQ(off.Share(tg.x, tg.y, tg.z, tg.w, green), 0.0f);
  glm::vec4 wh = area({300, 300}, {550, -250});
  glm::vec3 d = mean(on, wh) - mean(off, wh);
  float changed = 0;
  for (int y = static_cast<int>(wh.y * on.h); y < static_cast<int>(wh.w * on.h); ++y)
    for (int x = static_cast<int>(wh.x * on.w); x < static_cast<int>(wh.z * on.w); ++x)
      changed += glm::length(on.At(x, y) - off.At(x, y)) > 0.3f ? 1.0f : 0.0f;
  EXPECT_LT(glm::length(d), 0.05f);  // the same wheel...
  EXPECT_GT(changed, 30.0f);         // ...turned
  EXPECT_FALSE(front_->glErrorSeen());
}
