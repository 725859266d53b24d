#include "vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"

namespace vehicle {
namespace {
constexpr int kCinematicShots = 3;  // orbit, roadside, from the front

float Approach(float current, float target, float rate, float dt) {
  return current + (target - current) * (1.0f - std::exp(-rate * dt));
}

// Turns towards a heading along the shorter way round.
float ApproachAngle(float current, float target, float rate, float dt) {
  float delta = std::remainder(target - current, 360.0f);
  return current + delta * (1.0f - std::exp(-rate * dt));
}

float YawOf(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

glm::vec3 Heading(float yawDegrees) {
  float r = glm::radians(yawDegrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

engine::Transform* FindDescendant(engine::Transform& root, const std::string& name) {
  for (engine::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* t = FindDescendant(*child, name)) return t;
  }
  return nullptr;
}
}  // namespace

void VehicleCamera::Awake() {
  camera();
  // This is the view the player looks through.
  if (gameObject().tag == "Untagged") gameObject().tag = "MainCamera";
}

engine::Camera& VehicleCamera::camera() {
  if (!camera_) {
    engine::Camera* c = GetComponent<engine::Camera>();
    if (!c) c = &gameObject().AddComponent<engine::Camera>();
    camera_ = engine::Ref<engine::Camera>(c);
  }
  return *camera_;
}

void VehicleCamera::SetTarget(engine::GameObject* target) {
  target_ = engine::Ref<engine::GameObject>(target);
  anchor_.reset();
  if (target) {
    if (engine::Transform* a = FindDescendant(target->transform(), firstPersonAnchorName))
      anchor_ = engine::Ref<engine::GameObject>(a->gameObject());
  }
  snapNext_ = true;
}

void VehicleCamera::SetMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (mode == Mode::Cinematic) {
    shot_ = 0;
    shotTime_ = 0.0f;
    if (target_) orbitAngle_ = YawOf(target_->transform().forward()) + 180.0f;
  }
  snapNext_ = true;
}

VehicleCamera::Mode VehicleCamera::CycleMode() {
  switch (mode_) {
    case Mode::ThirdPerson: SetMode(Mode::FirstPerson); break;
    case Mode::FirstPerson: SetMode(Mode::Cinematic); break;
    default: SetMode(Mode::ThirdPerson); break;
  }
  return mode_;
}

void VehicleCamera::Snap() {
  snapNext_ = false;
  Follow(0.0f, true);
}

void VehicleCamera::LateUpdate() {
  if (!target_) return;
  bool snap = snapNext_;
  snapNext_ = false;
  Follow(engine::Time::deltaTime(), snap);
}

void VehicleCamera::Follow(float dt, bool snap) {
  if (!target_) return;
  switch (mode_) {
    case Mode::ThirdPerson: ThirdPerson(dt, snap); break;
    case Mode::FirstPerson: FirstPerson(); break;
    case Mode::Cinematic: Cinematic(dt, snap); break;
  }
}

void VehicleCamera::ThirdPerson(float dt, bool snap) {
  engine::Transform& t = target_->transform();
  glm::vec3 forward = t.forward();
  float wantedYaw = std::abs(forward.x) + std::abs(forward.z) > 1e-4f ? YawOf(forward) : yaw_;
  float wantedHeight = t.position().y + height;
  if (snap) {
    yaw_ = wantedYaw;
    camHeight_ = wantedHeight;
  } else {
    yaw_ = ApproachAngle(yaw_, wantedYaw, rotationDamping, dt);
    camHeight_ = Approach(camHeight_, wantedHeight, heightDamping, dt);
  }
  glm::vec3 look = t.position() + glm::vec3(0.0f, lookHeight, 0.0f);
  glm::vec3 place = t.position() - Heading(yaw_) * distance;
  place.y = camHeight_;
  // Stay in front of whatever stands between the camera and the vehicle: in quickly, so it is
  // not seen through for more than a moment, and out slowly, so a passing car does not make the
  // view pump.
  glm::vec3 toCamera = place - look;
  float length = glm::length(toCamera);
  if (length > 1e-4f) {
    glm::vec3 dir = toCamera / length;
    float wanted = ObstacleDistance(look, dir, length);
    if (snap || pulled_ < 0.0f)
      pulled_ = wanted;
    else
      pulled_ = Approach(pulled_, wanted, wanted < pulled_ ? pullInRate : pullOutRate, dt);
    pulled_ = std::min(pulled_, length);
    place = look + dir * pulled_;
  }
  transform().SetPosition(place);
  transform().LookAt(look);
}

float VehicleCamera::ObstacleDistance(const glm::vec3& from, const glm::vec3& dir, float length) {
  physics::RaycastHit hit;
  if (!obstacles_.Raycast(from, dir, length, obstacleLayers, hit, target_ ? &target_->transform() : nullptr))
    return length;
  return std::clamp(hit.distance - 0.2f, std::min(minPullDistance, length), length);
}

void VehicleCamera::FirstPerson() {
  if (anchor_) {
    engine::Transform& a = anchor_->transform();
    transform().SetPositionAndRotation(a.position(), a.rotation());
    return;
  }
  engine::Transform& t = target_->transform();
  transform().SetPositionAndRotation(t.TransformPoint(firstPersonOffset), t.rotation());
}

void VehicleCamera::Cinematic(float dt, bool snap) {
  engine::Transform& t = target_->transform();
  glm::vec3 focus = t.position() + glm::vec3(0.0f, lookHeight, 0.0f);
  shotTime_ += dt;
  bool newShot = snap;
  if (shotDuration > 0.0f && shotTime_ >= shotDuration) {
    shotTime_ = 0.0f;
    shot_ = (shot_ + 1) % kCinematicShots;
    newShot = true;
  }
  glm::vec3 place;
  switch (shot_) {
    case 0:  // slowly round the vehicle
      orbitAngle_ += orbitSpeed * dt;
      place = t.position() + Heading(orbitAngle_) * orbitRadius + glm::vec3(0.0f, orbitHeight, 0.0f);
      break;
    case 1:  // standing at the roadside ahead, watching it pass; a new spot once it is far away
      if (newShot || glm::distance(roadside_, t.position()) > roadsideDistance * 1.5f) PlaceRoadside();
      place = roadside_;
      break;
    default:  // ahead of the bonnet, looking back at the windscreen
      place = t.TransformPoint(glm::vec3(0.0f, 1.4f, 6.5f));
      break;
  }
  transform().SetPosition(place);
  transform().LookAt(focus);
}

void VehicleCamera::PlaceRoadside() {
  engine::Transform& t = target_->transform();
  glm::vec3 ahead = t.forward();
  ahead.y = 0.0f;
  if (glm::length(ahead) < 1e-4f) ahead = glm::vec3(0, 0, 1);
  ahead = glm::normalize(ahead);
  glm::vec3 side(ahead.z, 0.0f, -ahead.x);  // to the vehicle's right
  roadside_ = t.position() + ahead * roadsideDistance + side * 4.0f + glm::vec3(0.0f, 1.5f, 0.0f);
}

}  // namespace vehicle
