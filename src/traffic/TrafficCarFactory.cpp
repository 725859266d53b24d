#include "traffic/TrafficCarFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "physics/Rigidbody.h"
#include "traffic/TrafficVehicle.h"

namespace traffic {
namespace {

struct Shape {
  const char* name;
  glm::vec3 body;     // width, height, length of the lower body
  glm::vec3 cabin;    // size of the glasshouse
  float cabinOffset;  // z of the cabin centre
  float wheelBase;
};

const Shape kShapes[TrafficCarFactory::kTypes] = {
    {"Saloon", {1.78f, 0.70f, 4.5f}, {1.60f, 0.55f, 2.3f}, -0.1f, 2.7f},
    {"Hatchback", {1.70f, 0.72f, 3.8f}, {1.56f, 0.62f, 2.2f}, -0.35f, 2.4f},
    {"Van", {1.85f, 1.20f, 4.8f}, {1.80f, 0.70f, 3.6f}, -0.5f, 3.0f},
    {"Pickup", {1.85f, 0.85f, 5.0f}, {1.75f, 0.65f, 1.8f}, 0.6f, 3.1f},
};

const glm::vec4 kPaints[TrafficCarFactory::kPaints] = {
    {0.85f, 0.85f, 0.87f, 1}, {0.10f, 0.10f, 0.12f, 1}, {0.70f, 0.12f, 0.10f, 1}, {0.15f, 0.30f, 0.65f, 1},
    {0.55f, 0.56f, 0.58f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.20f, 0.45f, 0.25f, 1}, {0.80f, 0.62f, 0.20f, 1},
};

constexpr float kWheelRadius = 0.33f;
const glm::vec3 kHeadLightTilt{8.0f, 0.0f, 0.0f};  // degrees, down towards the road

glm::vec3 HeadLightPosition(const Shape& s) { return {0, 0.8f, s.body.z * 0.5f + 0.1f}; }

struct Models {
  engine::MeshPtr body;
  engine::MeshPtr lamps;
};

// The materials and meshes every car shares, kept in the world's context: a new world (a test, a
// new run) starts without them.
struct TrafficLooks {
  engine::MaterialPtr body = std::make_shared<engine::Material>("TrafficBody");
  engine::MaterialPtr lamps = std::make_shared<engine::Material>("TrafficLamps", engine::ShaderKind::Unlit);
  std::map<int, Models> models;  // by type * 100 + paint
};

TrafficLooks& Looks() { return engine::World::Get().context().Get<TrafficLooks>(); }

engine::MaterialPtr BodyMaterial() { return Looks().body; }

engine::MaterialPtr LampMaterial() { return Looks().lamps; }

// Meshes are shared by every car of the same type and paint.
const Models& ModelsFor(int type, int paint) {
  auto& cache = Looks().models;
  int key = type * 100 + paint;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  const Shape& s = kShapes[type];
  glm::vec4 paintColor = kPaints[paint];
  const glm::vec4 glass(0.16f, 0.20f, 0.25f, 1), tyre(0.08f, 0.08f, 0.08f, 1), trim(0.2f, 0.2f, 0.2f, 1);
  float bodyBottom = kWheelRadius * 0.7f;

  std::vector<engine::MeshPtr> keep;
  std::vector<engine::MeshBuilder::Part> parts;
  auto add = [&](engine::MeshPtr m, glm::mat4 at, glm::vec4 c) {
    keep.push_back(m);
    parts.push_back({m.get(), at, -1, c});
  };
  add(engine::MeshBuilder::Box(s.body, {0, bodyBottom + s.body.y * 0.5f, 0}), glm::mat4(1.0f), paintColor);
  add(engine::MeshBuilder::Box(s.cabin, {0, bodyBottom + s.body.y + s.cabin.y * 0.5f, s.cabinOffset}), glm::mat4(1.0f),
      glass);
  add(engine::MeshBuilder::Box({s.body.x + 0.04f, 0.18f, s.body.z + 0.04f}, {0, bodyBottom + 0.09f, 0}), glm::mat4(1.0f),
      trim);
  auto wheel = engine::MeshBuilder::Cylinder(kWheelRadius, 0.24f, 10);
  for (int i = 0; i < 4; ++i) {
    float x = (i % 2 ? 1.0f : -1.0f) * (s.body.x * 0.5f - 0.08f);
    float z = (i < 2 ? 1.0f : -1.0f) * s.wheelBase * 0.5f;
    glm::mat4 at = glm::rotate(glm::translate(glm::mat4(1.0f), {x, kWheelRadius, z}), glm::radians(90.0f), {0, 0, 1});
    add(wheel, at, tyre);
  }
  Models models;
  models.body = engine::MeshBuilder::Merge(parts);
  models.body->name = std::string("Traffic") + s.name;

  parts.clear();
  float lampY = bodyBottom + s.body.y * 0.65f;
  auto lamp = engine::MeshBuilder::Box({0.32f, 0.14f, 0.05f});
  for (int side = -1; side <= 1; side += 2) {
    float x = side * (s.body.x * 0.5f - 0.25f);
    add(lamp, glm::translate(glm::mat4(1.0f), {x, lampY, s.body.z * 0.5f + 0.01f}), {1.0f, 0.97f, 0.85f, 1});
    add(lamp, glm::translate(glm::mat4(1.0f), {x, lampY, -s.body.z * 0.5f - 0.01f}), {0.95f, 0.08f, 0.05f, 1});
  }
  // Drawn from the head light's object: the lamps are put in its frame.
  glm::mat4 light = glm::translate(glm::mat4(1.0f), HeadLightPosition(s)) *
                    glm::mat4_cast(glm::quat(glm::radians(kHeadLightTilt)));
  glm::mat4 toLight = glm::inverse(light);
  for (auto& part : parts) part.matrix = toLight * part.matrix;
  models.lamps = engine::MeshBuilder::Merge(parts);
  models.lamps->name = "TrafficLamps";
  return cache.emplace(key, std::move(models)).first->second;
}

}  // namespace

engine::Prefab TrafficCarFactory::Prefab(int type, int paint, const TrafficCarSounds& sounds) {
  type = ((type % kTypes) + kTypes) % kTypes;
  paint = ((paint % kPaints) + kPaints) % kPaints;
  return [type, paint, sounds](engine::Scene&, engine::Transform* parent) -> engine::GameObject& {
    const Shape& s = kShapes[type];
    const Models& models = ModelsFor(type, paint);
    engine::GameObject& go = engine::GameObject::Create(std::string("Traffic") + s.name, parent);
    go.layer = physics::LayerMask::Traffic;
    go.tag = "Traffic";
    float height = kWheelRadius * 0.7f + s.body.y + s.cabin.y;
    auto& box = go.AddComponent<physics::BoxCollider>(glm::vec3(s.body.x, height - 0.2f, s.body.z));
    box.SetCenter({0, 0.2f + (height - 0.2f) * 0.5f, 0});
    auto& rb = go.AddComponent<physics::Rigidbody>(1300.0f);
    rb.SetKinematic(true);
    rb.SetUseGravity(false);

    // The body is drawn by the car's own object: every child is one more transform to mark as
    // moved after each physics step, so only the parts that are switched are children.
    go.AddComponent<engine::MeshRenderer>(models.body, BodyMaterial());

    // Head and tail lamps are switched together with the head light, so they share its object
    // (their mesh is built in the light's frame): one child to follow the car instead of two.
    engine::GameObject& head = engine::GameObject::Create("HeadLight", &go.transform());
    head.layer = physics::LayerMask::Traffic;
    head.transform().SetLocalPosition(HeadLightPosition(s));
    head.transform().SetLocalEulerAngles(kHeadLightTilt);
    auto& light = head.AddComponent<engine::Light>(engine::LightType::Spot);
    light.color = {1.0f, 0.95f, 0.82f};
    light.intensity = 12.0f;
    light.range = 28.0f;
    light.spotAngle = 60.0f;
    head.AddComponent<engine::MeshRenderer>(models.lamps, LampMaterial()).castShadows = false;
    head.SetActive(false);

    // A quieter hum than the player's, heard only nearby.
    auto& humSource = go.AddComponent<engine::AudioSource>();
    humSource.playOnAwake = false;
    humSource.spatialBlend = 1.0f;
    humSource.minDistance = 3.0f;
    humSource.maxDistance = 70.0f;
    humSource.clip = sounds.engine;
    humSource.outputMixerGroup = sounds.output;
    auto& hum = go.AddComponent<engine::EngineSound>();
    hum.idleVolume = 0.15f;
    hum.fullVolume = 0.45f;
    hum.topSpeedKmh = 90.0f;
    hum.gears = 4;
    // Bigger cars sound lower.
    hum.idlePitch = type == 2 || type == 3 ? 0.7f : 0.85f;

    // After the hum, which the engine sound takes as the first source of its object.
    auto& horn = go.AddComponent<engine::AudioSource>();
    horn.playOnAwake = false;
    horn.spatialBlend = 1.0f;
    horn.minDistance = 4.0f;
    horn.maxDistance = 120.0f;
    if (!sounds.horns.empty()) horn.clip = sounds.horns[static_cast<size_t>(type * 3 + paint) % sounds.horns.size()];
    horn.outputMixerGroup = sounds.output;
    // Every type and paint its own horn, a little higher or lower than the next.
    horn.pitch = 0.82f + 0.05f * static_cast<float>((type * 3 + paint) % 8);

    TrafficVehicle::Definition car;
    car.length = s.body.z;
    car.width = s.body.x;
    car.engineSound = engine::Ref<engine::EngineSound>(hum);
    car.horn = engine::Ref<engine::AudioSource>(horn);
    car.lamps = engine::Ref<engine::GameObject>(head);
    car.headLight = engine::Ref<engine::GameObject>(head);
    go.AddComponent<TrafficVehicle>(std::move(car));
    return go;
  };
}

}  // namespace traffic
