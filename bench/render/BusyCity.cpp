/*
 * Fills the world with a street scene of fixed layout, then moves it as a function of elapsed
 * time. Build makes the static ground, blocks and towers, then vehicles, people, lamps, sun and
 * camera, and keeps pointers to the vehicles and the camera. Step works through those pointers, so
 * Build must run first and the objects must outlive the calls.
 */
#include "BusyCity.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace benchrender {

using namespace engine;

void BusyCity::Build(int side, int vehicles, int people) {
  const char* looks[] = {"windows", "brick", "concrete", "pavement"};
  std::vector<MaterialPtr> mats;
  // Eight shared materials over four looks give each look two tints: i = 1 and i = 5 are both
  // brick, with red at 0.65 and 0.85.
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<Material>("Building" + std::to_string(i));
    m->mainTexture = looks[i % 4];
    m->color = glm::vec4(0.6f + 0.05f * i, 0.6f, 0.7f - 0.04f * i, 1);
    mats.push_back(m);
  }
  auto grass = std::make_shared<Material>("Grass");
  grass->mainTexture = "grass";
  grass->mainTextureScale = {40, 40};
  GameObject::Create("Ground").AddComponent<MeshRenderer>(MeshBuilder::Plane(1000, 1000), grass).isStatic = true;

  MeshPtr block = MeshBuilder::Box({8, 1, 8}), tower = MeshBuilder::Box({6, 12, 6});
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z) {
      GameObject& b = GameObject::Create("Block");
      // Cells lie 12 apart, centred on x = 0 and starting at z = 20: with side 40, x runs from
      // -240 to 228 and z up to 488.
      b.transform().SetPosition({(x - side / 2) * 12.0f, 0.5f, z * 12.0f + 20});
      b.AddComponent<MeshRenderer>(block, mats[(x + z) % 8]).isStatic = true;
      GameObject& t = GameObject::Create("Tower", &b.transform());
      t.transform().SetLocalPosition({0, 6, 0});
      t.AddComponent<MeshRenderer>(tower, mats[(x * 3 + z) % 8]).isStatic = true;
    }

  MeshPtr body = MeshBuilder::Box({2, 1.5f, 5}), wheel = MeshBuilder::Cylinder(0.4f, 0.3f);
  auto paint = std::make_shared<Material>("Paint");
  auto tyre = std::make_shared<Material>("Tyre");
  tyre->color = {0.1f, 0.1f, 0.1f, 1};
  for (int i = 0; i < vehicles; ++i) {
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition({(i % 5) * 6.0f - 12, 0.8f, 14.0f + (i / 5) * 8});
    auto& r = car.AddComponent<MeshRenderer>(body, paint);
    r.material()->color = glm::vec4(0.2f * (i % 5), 0.3f, 0.8f, 1);
    car.AddComponent<BlobShadow>(glm::vec2(2.4f, 5.4f));
    for (int w = 0; w < 4; ++w) {
      GameObject& wh = GameObject::Create("Wheel", &car.transform());
      // The low bit of w picks the side and the high bit the axle: w = 3 gives x = 1 and z = 1.6,
      // w = 0 makes both negative.
      wh.transform().SetLocalPosition({w % 2 ? 1.0f : -1.0f, -0.4f, w / 2 ? 1.6f : -1.6f});
      wh.transform().SetLocalEulerAngles({0, 0, 90});
      wh.AddComponent<MeshRenderer>(wheel, tyre);
    }
    vehicles_.push_back(&car);
  }
  MeshPtr limb = MeshBuilder::Capsule(0.12f, 0.8f), torso = MeshBuilder::Capsule(0.25f, 0.9f);
  for (int i = 0; i < people; ++i) {
    GameObject& person = GameObject::Create("Person");
    person.transform().SetPosition({(i % 10) * 2.5f - 12, 0, 10.0f + (i / 10) * 3});
    person.AddComponent<MeshRenderer>(torso, paint);
    person.AddComponent<BlobShadow>(glm::vec2(0.8f));
    for (int l = 0; l < 5; ++l) GameObject::Create("Limb", &person.transform()).AddComponent<MeshRenderer>(limb, tyre);
  }
  for (int i = 0; i < 12; ++i) {
    GameObject& lamp = GameObject::Create("StreetLamp");
    lamp.transform().SetPosition({i % 2 ? 8.0f : -8.0f, 6, 20.0f + i * 15});
    Light& l = lamp.AddComponent<Light>(LightType::Point);
    l.range = 15;
    l.intensity = 8;
  }

  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  Light& light = sun.AddComponent<Light>(LightType::Directional);
  RenderSettings::Current().sun = &light;

  camera_ = &GameObject::Create("Main Camera");
  camera_->tag = "MainCamera";
  camera_->AddComponent<Camera>().farClipPlane = 250;
  // Has to follow the camera's creation, since Step uses camera_; zero seconds sets the starting
  // view without advancing t_.
  Step(0.0f);
}

void BusyCity::Step(float seconds) {
  t_ += seconds;
  for (size_t i = 0; i < vehicles_.size(); ++i) {
    glm::vec3 p = vehicles_[i]->transform().position();
    // Computed from the row and the total time rather than added to the old z. The 5 and 8 must
    // match Build's rows: vehicle 7 at t_ = 26 is in row 1, so z = 14 + 8 + (208 mod 200) = 30.
    p.z = 14.0f + static_cast<float>(i / 5) * 8 + std::fmod(t_ * 8.0f, 200.0f);
    vehicles_[i]->transform().SetPosition(p);
  }
  // The same offset as the vehicles get, so they keep their distance from the camera and both jump
  // back together every 25 seconds.
  glm::vec3 eye(0, 12, -20 + std::fmod(t_ * 8.0f, 200.0f));
  camera_->transform().SetPosition(eye);
  camera_->transform().LookAt(eye + glm::vec3(0, -4, 30));
}

}  // namespace benchrender
