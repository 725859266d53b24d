/*
 * Builds the lobby's stage and keeps its three camera viewpoints on the vehicle being shown. Build
 * makes the floor, light, spawner, markers and camera, then binds the spawner and the camera rig
 * to the component. From then on Aim moves the markers each frame, reading the sign and plate
 * positions from the spawned model. Cameras holds the same marker objects, so moving them is how
 * the aim reaches it.
 */
#include "game/lobby/LobbyShowroom.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/gameplay/VehicleSpawner.h"

namespace game::lobby {

namespace {

// Makes an empty object that only carries a position, given relative to the parent.
engine::GameObject& Marker(const std::string& name, engine::Transform& parent, const glm::vec3& position) {
  engine::GameObject& go = engine::GameObject::Create(name, &parent);
  go.transform().SetLocalPosition(position);
  return go;
}

void Floor(engine::Transform& parent) {
  auto material = std::make_shared<engine::Material>("ShowroomFloor");
  material->color = {0.46f, 0.48f, 0.52f, 1.0f};
  engine::GameObject& floor = engine::GameObject::Create("Floor", &parent);
  floor.transform().SetLocalPosition({0.0f, -0.05f, 0.0f});
  floor.AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Cylinder(7.5f, 0.1f, 48), material);
  auto backMaterial = std::make_shared<engine::Material>("ShowroomBack");
  backMaterial->color = {0.20f, 0.23f, 0.30f, 1.0f};
  engine::GameObject& back = engine::GameObject::Create("Backdrop", &parent);
  // The backdrop slab lies lower than the turntable, 0.2 down against 0.05, so the disc stays
  // visible on top of it.
  back.transform().SetLocalPosition({0.0f, -0.2f, 0.0f});
  back.AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Box({80.0f, 0.2f, 80.0f}), backMaterial);
}

}  // namespace

void LobbyShowroom::Bind(Parts parts) { parts_ = std::move(parts); }

void LobbyShowroom::Aim() {
  Cameras* cameras = parts_.cameras.get();
  VehicleSpawner* spawner = parts_.spawner.get();
  // The code below indexes tripods and targets 0 to 2 directly, so a shorter list must stop here.
  // An unbound rig ends here too.
  if (!cameras || cameras->parts().tripods.size() < 3 || cameras->parts().targets.size() < 3) return;
  const Cameras::Parts& views = cameras->parts();
  glm::vec3 sign = kRouteSign;
  glm::vec3 plate = kPlate;
  // The first sign text and first plate text stand for the whole model. Either one may be missing
  // on its own, and then just that position keeps its fixed default.
  if (VehicleCustom* shown = spawner ? spawner->spawned() : nullptr) {
    if (!shown->parts().textRouteFrom.empty() && shown->parts().textRouteFrom.front())
      sign = shown->parts().textRouteFrom.front()->transform().position();
    if (!shown->parts().textPlate.empty() && shown->parts().textPlate.front()) plate = shown->parts().textPlate.front()->transform().position();
  }
  // The whole vehicle: its middle, from further off for a longer one (the plate marks its front).
  glm::vec3 base = spawner ? spawner->transform().position() : glm::vec3(0.0f);
  // Distance from the spawner to the plate along z, at least 2 so that a short model or odd plate
  // position can't pull the camera in too close. With the base at the origin and the default plate
  // at z 2.3, reach is 2.3, and tripod 0 stands 3.91 to the side and 5.06 forward of the centre.
  float reach = std::max(plate.z - base.z, 2.0f);
  // The look-at point is 30 percent of the way up to the sign: a sign 2.3 above the base gives a
  // height of 0.69, and tripod 0 then stands at 2.09.
  glm::vec3 centre = base + glm::vec3(0.0f, (sign.y - base.y) * 0.3f, 0.0f);
  // Skips an empty marker and still lets the others be placed.
  auto place = [](const engine::Ref<engine::GameObject>& go, const glm::vec3& at) {
    if (go) go->transform().SetPosition(at);
  };
  place(views.targets[0], centre);
  place(views.tripods[0], centre + glm::vec3(1.7f * reach, 1.4f, 2.2f * reach));
  place(views.targets[1], sign);
  place(views.tripods[1], sign + kSignTripod);
  place(views.targets[2], plate);
  place(views.tripods[2], plate + kPlateTripod);
  // Runs once. The flag is set only when a vehicle, the camera and a current view are all there,
  // so frames before the first model appears don't use up the jump. It comes after the placing
  // above, so the camera lands on this frame's positions.
  if (!placed_ && spawner && spawner->spawned() && views.camera && cameras->current() >= 0) {
    placed_ = true;
    views.camera->transform().SetPosition(views.tripods[cameras->current()]->transform().position());
    views.camera->transform().LookAt(views.targets[cameras->current()]->transform().position());
  }
}

LobbyShowroom& LobbyShowroom::Build() {
  engine::GameObject& root = engine::GameObject::Create("Showroom");
  auto& room = root.AddComponent<LobbyShowroom>();
  Floor(root.transform());

  engine::GameObject& sun = engine::GameObject::Create("Light", &root.transform());
  // The angles are written in degrees and converted, as glm builds the quaternion from radians.
  sun.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
  auto& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
  light.color = {1.0f, 0.96f, 0.88f};
  // These values go to the current render settings rather than to the showroom object, so they
  // affect everything drawn with those settings.
  engine::RenderSettings& env = engine::RenderSettings::Current();
  env.sun = &light;
  env.fog = false;
  env.ambientSkyColor = {0.62f, 0.66f, 0.74f};
  env.ambientGroundColor = {0.32f, 0.30f, 0.28f};

  engine::GameObject& spawnerGo = engine::GameObject::Create("VehicleSpawner", &root.transform());
  auto& spawner = spawnerGo.AddComponent<VehicleSpawner>();

  // Tripods in front of the vehicle's right-hand corner, nearer for the sign and the plate;
  // Aim puts them in place.
  engine::GameObject& views = engine::GameObject::Create("Viewpoints", &root.transform());
  // Starting places for use before a vehicle shows. Tripods and targets pair up by index, and Aim
  // relies on this order: vehicle, sign, plate.
  engine::GameObject& tripod0 = Marker("tripod0", views.transform(), {5.0f, 2.0f, 6.0f});
  engine::GameObject& tripod1 = Marker("tripod1", views.transform(), kRouteSign + kSignTripod);
  engine::GameObject& tripod2 = Marker("tripod2", views.transform(), kPlate + kPlateTripod);
  engine::GameObject& target0 = Marker("target0", views.transform(), {0.0f, 1.0f, 0.0f});
  engine::GameObject& target1 = Marker("target1", views.transform(), kRouteSign);
  engine::GameObject& target2 = Marker("target2", views.transform(), kPlate);

  engine::GameObject& camGo = engine::GameObject::Create("Camera", &root.transform());
  camGo.tag = "MainCamera";
  auto& camera = camGo.AddComponent<engine::Camera>();
  camera.fieldOfView = 50.0f;
  camera.clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera.backgroundColor = {0.16f, 0.19f, 0.25f, 1.0f};
  // Starts the camera on viewpoint 0 already, so the first picture is framed even while the
  // spawner is empty.
  camGo.transform().SetPosition(tripod0.transform().position());
  camGo.transform().LookAt(target0.transform().position());

  auto& cameras = camGo.AddComponent<Cameras>(
      Cameras::Parts{&camGo, {&tripod0, &tripod1, &tripod2}, {&target0, &target1, &target2}});
  cameras.SwitchCam(0);
  // Until this call Aim finds no camera rig and returns without moving anything.
  room.Bind({&spawner, &cameras});
  return room;
}

}  // namespace game::lobby
