/*
 * Builds a scene for looking at models: Build loads the catalog, then creates the light, the
 * ground, the buses, the figures and the camera, and RegisterPrefabGallery hands Build to the
 * scene registry. What has to happen later is left to two components that Build attaches and
 * configures. GalleryOrbit moves the camera on each update, while GalleryRide waits for its Start
 * to work the bus's controls and seat riders. Build sets their fields after AddComponent, so the
 * code relies on Start and Update running after that.
 */
#include "scenes/prefabs/PrefabGallery.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefab.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/data/catalog/Catalog.h"
#include "game/data/save/CustomDataV5.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/PrefabLibrary.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/gameplay/VehicleLivery.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "scenes/prefabs/PersonFigure.h"

namespace scenes {
namespace {

// Circles the camera round a point at a steady rate, looking at it.
class GalleryOrbit : public engine::Component {
 public:
  glm::vec3 centre{0.0f};
  float radius = 14.0f;
  float height = 4.0f;
  float degreesPerSecond = 12.0f;
  // Degrees, and the starting angle as well as the running one. At 12 degrees a second a full
  // circle takes 30 seconds.
  float angle = 35.0f;

 protected:
  void Update() override {
    // Scaling by the frame time keeps the turning rate the same at any frame rate.
    angle += degreesPerSecond * engine::Time::deltaTime();
    float a = glm::radians(angle);
    // Angle 0 is on the +Z side of the centre and 90 on the +X side. With radius 17 and centre z =
    // -2, the starting 35 degrees gives about x = 9.8, y = 4, z = 11.9.
    transform().SetPosition(centre + glm::vec3(std::sin(a) * radius, height, std::cos(a) * radius));
    transform().LookAt(centre + glm::vec3(0, 1.0f, 0));
  }
};

// Lights the drivable bus of the gallery once its lamps have started dark: low beam, hazard
// lights, and riders in the first seats.
class GalleryRide : public engine::Component {
 public:
  engine::Ref<game::PlayerCar> car;
  // Held by value, because the catalog they come from is local to Build and is gone by the time
  // Start runs.
  std::vector<game::Figure> riders;

 protected:
  void Start() override {
    if (!car) return;
    // Set as a driver would, so the bus's controls say what its lamps show.
    if (vehicle::DriveControls* controls = car->controls()) {
      // Cycling and toggling both depend on the state they start from, so this belongs in Start,
      // once, and not in Update.
      controls->CycleHeadlight();
      controls->ToggleHazard();
    }
    int i = 0;
    for (const game::Figure& f : riders) {
      // A null seat ends the loop, so riders beyond the seats on offer are never built.
      engine::GameObject* seat = car->GetSeat();
      if (!seat) break;
      engine::GameObject& person = prefabs::PersonFigure::BuildPassenger(f, i++ % 2, &seat->transform());
      person.GetComponent<engine::Animator>()->Play(engine::Pose::Sitting);
    }
  }
};

void Build(engine::Scene& scene) {
  game::Catalog catalog;
  try {
    catalog.LoadFile(engine::Paths::ContentPath() + "/catalog.json");
  } catch (const std::runtime_error& e) {
    // A failed load is only logged. The scene is still built from whatever the catalog holds,
    // which is why the loops and the drivable bus below must cope with empty lists.
    engine::Log::Error(std::string("gallery: ") + e.what());
  }

  engine::GameObject& sunGo = engine::GameObject::Create("Sun");
  sunGo.transform().SetRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
  auto& sun = sunGo.AddComponent<engine::Light>(engine::LightType::Directional);
  engine::RenderSettings::For(scene).sun = &sun;

  auto groundMaterial = std::make_shared<engine::Material>("GalleryGround");
  groundMaterial->color = {0.42f, 0.43f, 0.45f, 1.0f};
  groundMaterial->mainTexture = "asphalt";
  engine::GameObject::Create("Ground").AddComponent<engine::MeshRenderer>(
      engine::MeshBuilder::Plane(80, 80, 1, 1, {8, 8}), groundMaterial);

  // The buses side by side, noses towards +Z, in their catalog liveries.
  float x = -7.5f;
  // x moves on only after a bus is placed, so a car without a registered template leaves no gap.
  // Buses stand at -7.5, -2.5, 2.5 and so on.
  for (const game::Car& car : catalog.cars) {
    const engine::Prefab* prefab = game::PrefabLibrary::Find(car.TemplateView);
    if (!prefab) continue;
    engine::GameObject& go = engine::Instantiate(*prefab, glm::vec3(x, 0, 0), glm::quat(1, 0, 0, 0));
    if (auto* custom = go.GetComponent<game::VehicleCustom>()) {
      // The livery is a local copy, so the route names set here do not touch the catalog's car.
      game::CustomDataV5 livery = game::VehicleLivery::Built(car);
      livery.routeFrom = "Terminal";
      livery.routeTo = "Pasar Baru";
      custom->SetData(livery);
    }
    x += 5.0f;
  }

  // The people in front of them, each doing something else.
  const engine::Pose poses[] = {engine::Pose::Idle, engine::Pose::Waving, engine::Pose::Walking, engine::Pose::Sitting};
  int i = 0;
  // Gender 0 takes the male list and 1 the female. i runs on across both, so the row and the cycle
  // of poses continue: the fifth person (i = 4) stands at x = -3 and is Idle again.
  for (int gender : {0, 1})
    for (const game::Figure& f : gender == 0 ? catalog.humanMale : catalog.humanFemale) {
      engine::GameObject& person = prefabs::PersonFigure::BuildPassenger(f, gender, nullptr);
      person.transform().SetPosition({-7.0f + 1.0f * static_cast<float>(i), 0, 5.5f});
      person.GetComponent<engine::Animator>()->Play(poses[i % 4]);
      ++i;
    }
  engine::GameObject& driver = prefabs::PersonFigure::BuildDriver(nullptr, false);
  driver.transform().SetPosition({2.0f, 0, 5.5f});

  // The first bus once more as the drivable template, standing on a floor of its own, with its
  // lamps on and riders aboard.
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.layer = physics::LayerMask::Road;
  // A box one unit high centred at -0.5 has its top at y = 0, and the bus is placed just above
  // that, at 0.05.
  floor.transform().SetPosition({0, -0.5f, -9.0f});
  floor.AddComponent<physics::BoxCollider>(glm::vec3(30, 1, 10));
  // front() on an empty list is undefined, so the emptiness test has to come first.
  if (!catalog.cars.empty())
    if (const engine::Prefab* drive = game::PrefabLibrary::Find(catalog.cars.front().TemplateDrive)) {
      engine::GameObject& bus = engine::Instantiate(*drive, glm::vec3(-4.0f, 0.05f, -9.0f), glm::quat(1, 0, 0, 0));
      auto& ride = engine::GameObject::Create("Ride").AddComponent<GalleryRide>();
      ride.car = bus.GetComponent<game::PlayerCar>();
      for (const auto& list : {catalog.humanFemale, catalog.humanMale})
        for (const game::Figure& f : list) ride.riders.push_back(f);
    }

  engine::GameObject& cam = engine::GameObject::Create("Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<engine::Camera>().fieldOfView = 45.0f;
  auto& orbit = cam.AddComponent<GalleryOrbit>();
  // Roughly midway between the figures at z = 5.5 and the drivable bus at z = -9. With radius 17
  // the camera's path runs from z = -19 to z = 15, outside both.
  orbit.centre = {0, 0, -2.0f};
  orbit.radius = 17.0f;
}

}  // namespace

void RegisterPrefabGallery() { engine::SceneRegistry::Register(kPrefabGalleryScene, Build); }

}  // namespace scenes
