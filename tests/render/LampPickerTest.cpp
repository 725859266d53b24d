#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/testing/TestWorld.h"
#include "render/LampPicker.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

Light& Lamp(const glm::vec3& at, float range, LightType type = LightType::Spot) {
  GameObject& go = GameObject::Create("Lamp");
  go.transform().SetPosition(at);
  auto& l = go.AddComponent<Light>(type);
  l.intensity = 16;
  l.range = range;
  return l;
}

// A camera at the origin looking down +z, as the follow camera sits behind the bus.
Frustum ViewAhead(GameObject*& camGo) {
  camGo = &GameObject::Create("Camera");
  auto& cam = camGo->AddComponent<Camera>();
  cam.farClipPlane = 300;
  return Frustum::FromViewProjection(cam.viewProjectionMatrix());
}

}  // namespace

TEST(LampPicker, TakesTheLongBeamsFirstThenTheNearestLampsInViewAndFadesTheLastOut) {
  TestWorld world;
  GameObject* cam = nullptr;
  Frustum view = ViewAhead(cam);
  Light& beam = Lamp({0, 0.7f, 2}, 45);
  beam.falloff = Light::Falloff::Beam;
  Light& near = Lamp({4, 7, 10}, 18);
  Light& mid = Lamp({-4, 7, 30}, 18);
  Light& far = Lamp({4, 7, 35}, 18);
  Lamp({0, 7, -60}, 18);  // well behind the camera: its light never reaches the view
  Light& dark = Lamp({0, 7, 5}, 18);
  dark.intensity = 0;
  Lamp({0, 50, 20}, 10, LightType::Directional);

  render::LampPicker picker;
  render::LampPicker::Lamp out[8];
  ASSERT_EQ(picker.Pick(Light::all(), glm::vec3(0.0f), 300, view, 8, out), 4);
  EXPECT_EQ(glm::vec3(out[0].pos), beam.transform().position());
  EXPECT_EQ(glm::vec3(out[1].pos), near.transform().position());
  EXPECT_EQ(glm::vec3(out[2].pos), mid.transform().position());
  EXPECT_EQ(glm::vec3(out[3].pos), far.transform().position());
  // Nothing waits behind them: every lamp at full strength.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i].color.r, 1.0f * (i == 0 ? render::LampPicker::kBeamGain : 1.0f));

  // Three slots: the fourth is next in line 5 m of reach behind the third, which is half faded;
  // the nearer ones, more than a fade band ahead of it, keep their strength.
  ASSERT_EQ(picker.Pick(Light::all(), glm::vec3(0.0f), 300, view, 3, out), 3);
  float reachMid = glm::length(mid.transform().position()) - 18,
        reachFar = glm::length(far.transform().position()) - 18;
  EXPECT_NEAR(out[2].color.r, (reachFar - reachMid) / render::LampPicker::kFadeBand, 1e-4f);
  EXPECT_GT(out[2].color.r, 0.0f);
  EXPECT_LT(out[2].color.r, 1.0f);
  EXPECT_FLOAT_EQ(out[1].color.r, 1.0f);
  // As the camera moves towards the fourth, the third gives way to it gradually.
  ASSERT_EQ(picker.Pick(Light::all(), glm::vec3(4, 0, 0), 300, view, 3, out), 3);
  EXPECT_LT(out[2].color.r, (reachFar - reachMid) / render::LampPicker::kFadeBand);

  EXPECT_EQ(picker.Pick(Light::all(), glm::vec3(0.0f), 300, view, 0, out), 0);
}

TEST(LampPicker, ConvertsPoolsAndDippedOrFullBeamsForTheShader) {
  TestWorld world;
  Light& pool = Lamp({0, 7, 0}, 18);
  pool.spotAngle = 120;
  auto p = render::LampPicker::Convert(pool, 1.0f);
  EXPECT_EQ(p.pos, glm::vec4(0, 7, 0, 18));
  EXPECT_NEAR(p.dir.w, std::cos(glm::radians(60.0f)), 1e-5f);
  EXPECT_FLOAT_EQ(p.shape.x, 0.0f);

  Light& beam = Lamp({0, 0.7f, 0}, 45);
  beam.falloff = Light::Falloff::Beam;
  beam.cutoffAngle = 1;
  auto dipped = render::LampPicker::Convert(beam, 0.5f);
  EXPECT_FLOAT_EQ(dipped.shape.x, 1.0f);
  EXPECT_NEAR(dipped.shape.y, std::sin(glm::radians(1.0f)), 1e-6f);
  EXPECT_FLOAT_EQ(dipped.color.r, 0.5f * render::LampPicker::kBeamGain);
  beam.cutoffAngle = 90;
  // No cut-off: a sine no direction reaches.
  EXPECT_GT(render::LampPicker::Convert(beam, 1.0f).shape.y, 1.0f);

  Light& bulb = Lamp({0, 2, 0}, 5, LightType::Point);
  auto b = render::LampPicker::Convert(bulb, 1.0f);
  EXPECT_FLOAT_EQ(b.dir.w, -1.0f);
  EXPECT_FLOAT_EQ(b.shape.x, 0.0f);
}
