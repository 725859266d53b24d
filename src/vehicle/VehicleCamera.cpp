#include "vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"

namespace vehicle {
namespace {
constexpr int kCinematicShots = 3;  // orbit, roadside, from the front

// Closes the fraction 1 - exp(-rate * dt) of the gap, so the smoothing does not depend on the
// frame rate. A rate of 2 over 0.5 s covers about 63% of the way; a dt of zero changes nothing.
float Approach(float current, float target, float rate, float dt) {
  return current + (target - current) * (1.0f - std::exp(-rate * dt));
}

// Turns towards a heading along the shorter way round.
float ApproachAngle(float current, float target, float rate, float dt) {
  // The remainder lies between -180 and 180, so going from 350 to 10 degrees turns by +20 rather
  // than -340. The returned angle is not wrapped and may pass 360.
  float delta = std::remainder(target - current, 360.0f);
  return current + delta * (1.0f - std::exp(-rate * dt));
}

// Zero degrees is +Z and 90 is +X, the same convention Heading uses to turn the angle back into a
// level direction.
float YawOf(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

glm::vec3 Heading(float yawDegrees) {
  float r = glm::radians(yawDegrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

// From the look point out towards a camera behind a heading, raised by `pitch` degrees.
glm::vec3 Outwards(float yawDegrees, float pitchDegrees) {
  float p = glm::radians(pitchDegrees);
  return -Heading(yawDegrees) * std::cos(p) + glm::vec3(0.0f, std::sin(p), 0.0f);
}

// Rates pulling in (quick) and letting out (slow) differ: the view must not be seen through for
// more than a moment, but a car passing behind must not make it pump.
float Settle(float current, float wanted, float quick, float slow, float dt) {
  return Approach(current, wanted, wanted < current ? quick : slow, dt);
}

// Depth-first search that returns the first match; the root's own name is not tested.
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
  // Looked up on first use, so callers need not wait for Awake.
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
  body_.reset();
  if (target) {
    if (engine::Transform* a = FindDescendant(target->transform(), def_.firstPersonAnchorName))
      anchor_ = engine::Ref<engine::GameObject>(a->gameObject());
  }
  snapNext_ = true;
}

void VehicleCamera::SetMode(Mode mode) {
  // Choosing the current mode again must not restart the cinematic shot or force a jump.
  if (mode == mode_) return;
  mode_ = mode;
  if (mode == Mode::Cinematic) {
    shot_ = 0;
    shotTime_ = 0.0f;
    // Adding 180 degrees starts the orbit directly behind the vehicle.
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

void VehicleCamera::Orbit(float yawDegrees, float pitchDegrees) {
  if (std::isfinite(yawDegrees)) orbitYaw_ = std::remainder(orbitYaw_ + yawDegrees, 360.0f);
  if (std::isfinite(pitchDegrees))
    orbitPitch_ = std::clamp(orbitPitch_ + pitchDegrees, def_.minOrbitPitch, def_.maxOrbitPitch);
  sinceOrbit_ = 0.0f;
}

void VehicleCamera::HoldOrbit() { sinceOrbit_ = 0.0f; }

void VehicleCamera::Zoom(float factor) {
  if (!std::isfinite(factor) || factor <= 0.0f) return;
  zoom_ = std::clamp(zoom_ * factor, def_.minZoom, def_.maxZoom);
}

void VehicleCamera::Shake(float strength) {
  if (!std::isfinite(strength)) return;
  shake_ = std::max(shake_, std::clamp(strength, 0.0f, 1.0f));
}

void VehicleCamera::LateUpdate() {
  if (!target_) return;
  bool snap = snapNext_;
  snapNext_ = false;
  float dt = engine::Time::deltaTime();
  ++frame_;
  ReturnOrbit(dt);
  Follow(dt, snap);
  ApplyShake(dt);
}

void VehicleCamera::ReturnOrbit(float dt) {
  sinceOrbit_ += dt;
  if (sinceOrbit_ < def_.orbitReturnDelay) return;
  orbitYaw_ = Approach(orbitYaw_, 0.0f, def_.orbitReturnRate, dt);
  orbitPitch_ = Approach(orbitPitch_, 0.0f, def_.orbitReturnRate, dt);
  if (std::abs(orbitYaw_) < 0.1f) orbitYaw_ = 0.0f;
  if (std::abs(orbitPitch_) < 0.1f) orbitPitch_ = 0.0f;
}

void VehicleCamera::ApplyShake(float dt) {
  if (shake_ <= 0.0f || !(dt > 0.0f)) return;
  shakeClock_ += dt;
  // A few sines that never line up: a jolt that rattles rather than sways, the same on every run.
  float a = def_.maxShake * shake_ * shake_;
  glm::vec3 jolt(std::sin(shakeClock_ * 47.0f), 0.7f * std::sin(shakeClock_ * 61.0f + 1.3f),
                 0.5f * std::sin(shakeClock_ * 37.0f + 2.1f));
  transform().SetPosition(transform().position() + transform().rotation() * (jolt * a));
  shake_ = def_.shakeTime > 0.0f ? std::max(0.0f, shake_ - dt / def_.shakeTime) : 0.0f;
  if (shake_ <= 0.0f) shakeClock_ = 0.0f;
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
  float wantedHeight = t.position().y + def_.height;
  if (snap) {
    yaw_ = wantedYaw;
    camHeight_ = wantedHeight;
  } else {
    yaw_ = ApproachAngle(yaw_, wantedYaw, def_.rotationDamping, dt);
    camHeight_ = Approach(camHeight_, wantedHeight, def_.heightDamping, dt);
  }
  glm::vec3 look = t.position() + glm::vec3(0.0f, def_.lookHeight, 0.0f);
  const float viewYaw = yaw_ + orbitYaw_;
  const float rise = def_.height - def_.lookHeight;
  const float length = std::sqrt(def_.distance * def_.distance + rise * rise) * zoom_;
  const float pitch = glm::degrees(std::atan2(rise, def_.distance)) + orbitPitch_;
  if (length < 1e-4f) {
    transform().SetPosition(look);
    return;
  }

  // The lowest angle, from the usual one up in steps, at which the line out is clear for at least
  // the nearest the camera may come; with none, the one that sees furthest.
  float wantedClimb = 0.0f;
  // The free length found along each angle tried, so the line the camera ends up on is not cast
  // again when it is one of them (the usual case: a clear view at the usual angle).
  constexpr int kMaxTries = 16;
  float triedFree[kMaxTries];
  int tries = 0;
  constexpr float kStep = 10.0f;
  if (def_.obstacleLayers) {
    float bestFree = -1.0f;
    for (float extra = 0.0f; extra <= def_.maxClimb + 1e-3f; extra += kStep) {
      glm::vec3 dir = Outwards(viewYaw, std::min(pitch + extra, 85.0f));
      float nearest = std::min(length, BodyReach(look, dir) + def_.minViewGap);
      float free = ObstacleDistance(look, dir, length, std::min(tries, kLensSlots - 2), snap);
      if (tries < kMaxTries) triedFree[tries++] = free;
      if (free >= nearest - 1e-3f) {
        wantedClimb = extra;
        bestFree = -1.0f;
        break;
      }
      if (free > bestFree) {
        bestFree = free;
        wantedClimb = extra;
      }
    }
  }
  // Up quickly, so the obstacle is not looked through; down slowly, so the view does not bob.
  if (snap) climb_ = wantedClimb;
  else climb_ = Approach(climb_, wantedClimb, wantedClimb > climb_ ? def_.climbRate : def_.settleRate, dt);
  // Within a hundredth of a degree of the angle it settles at, it is there (not creeping up to it
  // for a minute, with a line of its own to cast each frame).
  if (std::abs(climb_ - wantedClimb) < 0.01f) climb_ = wantedClimb;

  glm::vec3 dir = Outwards(viewYaw, std::min(pitch + climb_, 85.0f));
  const int tried = static_cast<int>(climb_ / kStep);
  float free = length;
  if (def_.obstacleLayers) {
    free = tried < tries && climb_ == static_cast<float>(tried) * kStep
               ? triedFree[tried]
               : ObstacleDistance(look, dir, length, kLensSlots - 1, snap);
  }
  float wanted = std::clamp(free, std::min(def_.minPullDistance, length), length);
  if (snap || pulled_ < 0.0f) pulled_ = wanted;
  else pulled_ = Settle(pulled_, wanted, def_.pullInRate, def_.pullOutRate, dt);
  pulled_ = std::min(pulled_, length);
  glm::vec3 place = look + dir * pulled_;
  // The height follows bumps in the road gently.
  place.y += camHeight_ - wantedHeight;
  transform().SetPosition(place);
  transform().LookAt(look);
}

float VehicleCamera::ObstacleDistance(const glm::vec3& from, const glm::vec3& dir, float length, int slot, bool snap) {
  // The middle of the view and four rays a lens' half width round it. The middle one is cast
  // every frame; of the four round it, two one frame and the other two the next, each pair's last
  // answer standing in meanwhile: the lens' edge is a frame late at most, at 18 frames a second's
  // pull that is never seen, and the camera casts three rays a frame instead of five.
  glm::vec3 side = glm::cross(dir, glm::vec3(0.0f, 1.0f, 0.0f));
  side = glm::length(side) > 1e-4f ? glm::normalize(side) : glm::vec3(1.0f, 0.0f, 0.0f);
  glm::vec3 up = glm::normalize(glm::cross(side, dir));
  const glm::vec3 offsets[] = {side * def_.clearance, -side * def_.clearance, up * def_.clearance, -up * def_.clearance};
  const engine::Transform* self = target_ ? &target_->transform() : nullptr;
  auto cast = [&](const glm::vec3& o) {
    physics::RaycastHit hit;
    if (obstacles_.Raycast(from + o, dir, length, def_.obstacleLayers, hit, self))
      return std::min(length, std::max(0.0f, hit.distance - def_.clearance));
    return length;
  };
  LensRays& lens = lens_[std::clamp(slot, 0, kLensSlots - 1)];
  // Last frame's answers stand in only for the same line, more or less, cast the frame before.
  const bool follows = !snap && lens.frame == frame_ - 1 && glm::dot(lens.dir, dir) > 0.9995f &&
                       glm::distance(lens.from, from) < 0.5f && std::abs(lens.length - length) < 0.5f;
  const int skip = follows ? static_cast<int>(frame_ % 2) : -1;  // the pair not cast this frame
  for (int pair = 0; pair < 2; ++pair) {
    if (pair == skip) continue;
    lens.free[2 * pair] = cast(offsets[2 * pair]);
    lens.free[2 * pair + 1] = cast(offsets[2 * pair + 1]);
  }
  lens.frame = frame_;
  lens.from = from;
  lens.dir = dir;
  lens.length = length;
  float free = cast(glm::vec3(0.0f));
  for (float f : lens.free) free = std::min(free, f);
  return free;
}

float VehicleCamera::BodyReach(const glm::vec3& from, const glm::vec3& dir) const {
  if (!target_) return 0.0f;
  if (!body_) body_ = engine::Ref<physics::BoxCollider>(target_->GetComponent<physics::BoxCollider>());
  const physics::BoxCollider* box = body_.get();
  if (!box) return 0.0f;
  const engine::Transform& t = target_->transform();
  glm::vec3 p = t.InverseTransformPoint(from) - box->center();
  glm::vec3 d = t.InverseTransformDirection(dir);
  glm::vec3 half = box->size() * 0.5f;
  float exit = 1e9f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] > 1e-6f) exit = std::min(exit, (half[i] - p[i]) / d[i]);
    else if (d[i] < -1e-6f) exit = std::min(exit, (-half[i] - p[i]) / d[i]);
  }
  return exit < 1e8f ? std::max(0.0f, exit) : 0.0f;
}

void VehicleCamera::FirstPerson() {
  if (anchor_) {
    engine::Transform& a = anchor_->transform();
    transform().SetPositionAndRotation(a.position(), a.rotation());
    return;
  }
  engine::Transform& t = target_->transform();
  transform().SetPositionAndRotation(t.TransformPoint(def_.firstPersonOffset), t.rotation());
}

void VehicleCamera::Cinematic(float dt, bool snap) {
  engine::Transform& t = target_->transform();
  glm::vec3 focus = t.position() + glm::vec3(0.0f, def_.lookHeight, 0.0f);
  shotTime_ += dt;
  bool newShot = snap;
  if (def_.shotDuration > 0.0f && shotTime_ >= def_.shotDuration) {
    shotTime_ = 0.0f;
    shot_ = (shot_ + 1) % kCinematicShots;
    newShot = true;
  }
  glm::vec3 place;
  switch (shot_) {
    case 0:  // slowly round the vehicle
      orbitAngle_ += def_.orbitSpeed * dt;
      place = t.position() + Heading(orbitAngle_) * def_.orbitRadius + glm::vec3(0.0f, def_.orbitHeight, 0.0f);
      break;
    case 1:  // standing at the roadside ahead, watching it pass; a new spot once it is far away
      if (newShot || glm::distance(roadside_, t.position()) > def_.roadsideDistance * 1.5f) PlaceRoadside();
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
  roadside_ = t.position() + ahead * def_.roadsideDistance + side * 4.0f + glm::vec3(0.0f, 1.5f, 0.0f);
}

}  // namespace vehicle
