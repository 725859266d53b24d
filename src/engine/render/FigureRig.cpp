#include "engine/render/FigureRig.h"

#include <cmath>

#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Registry.h"

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

// Figures farther than this from the camera are a few pixels tall: they are posed every fourth
// frame only (each on its own frame, so the work stays even); those past the nearer distance, a
// finger tall, every second frame.
constexpr float kFarPose = 70.0f;  // m
constexpr long kFarPoseEvery = 4;
constexpr float kMidPose = 25.0f;  // m
constexpr long kMidPoseEvery = 2;

// A sphere round a standing figure from its feet, with room for a raised arm and for a shadow
// that falls into view from just outside it.
constexpr float kFigureReach = 2.5f;  // m
constexpr float kFigureMiddle = 0.9f;  // m above the feet

}  // namespace

// Poses figures after the animators have stepped and after LateUpdate, just before the frame is
// drawn. Figures outside the main camera's view keep the pose they had: they are posed again the
// frame they come into it, before it is drawn.
struct FigurePoser : EngineSystem {
  void OnPostLateUpdate() override {
    Camera* camera = Camera::main();
    glm::vec3 eye = camera ? camera->transform().position() : glm::vec3(0.0f);
    Frustum view = camera ? Frustum::FromViewProjection(camera->viewProjectionMatrix()) : Frustum{};
    long frame = Time::frameCount();
    long i = 0;
    for (FigureRig* rig : Registry<FigureRig>::items()) {
      ++i;
      // A figure already in the pose asked of it (a seated rider) needs not even its place.
      FigureRig::Angles wanted;
      if (!rig->Wanted(wanted) || rig->Holds(wanted)) continue;
      if (camera) {
        glm::vec3 at = rig->transform().position();
        glm::vec3 d = at - eye;
        float d2 = glm::dot(d, d);
        if ((frame + i) % kFarPoseEvery != 0 && d2 > kFarPose * kFarPose) continue;
        if ((frame + i) % kMidPoseEvery != 0 && d2 > kMidPose * kMidPose) continue;
        if (!view.Overlaps(at + glm::vec3(0.0f, kFigureMiddle, 0.0f), kFigureReach)) continue;
      }
      rig->Apply(wanted);
    }
  }
};

namespace {
// The world's poser, made with its first figure and gone with the world's context.
struct PoserHolder {
  FigurePoser poser;
  PoserHolder() { World::Get().AddSystem(&poser); }
  ~PoserHolder() { World::Get().RemoveSystem(&poser); }
  PoserHolder(const PoserHolder&) = delete;
  PoserHolder& operator=(const PoserHolder&) = delete;
};
void EnsurePoser() { World::Get().context().Get<PoserHolder>(); }
}  // namespace

FigureRig::~FigureRig() { Registry<FigureRig>::Remove(this); }
void FigureRig::Awake() {
  if (!animator) animator = GetComponentInParent<Animator>();
}
void FigureRig::OnEnable() {
  EnsurePoser();
  Registry<FigureRig>::Add(this);
}
void FigureRig::OnDisable() { Registry<FigureRig>::Remove(this); }
const std::vector<FigureRig*>& FigureRig::all() { return Registry<FigureRig>::items(); }

FigureRig::Angles FigureRig::PoseAngles(Pose pose, float phase, int variant) {
  Angles a;
  float s = std::sin(phase * kTau);
  switch (pose) {
    case Pose::Idle:
      // Breathing and a slow look around.
      a.torso.x = 1.5f * s;
      a.head.y = 10.0f * std::sin(phase * kTau * 0.5f);
      a.armLeft.z = 4.0f;
      a.armRight.z = -4.0f;
      break;
    case Pose::Waving:
      // Right arm up and swinging side to side to stop the minibus.
      a.armRight.z = -150.0f + 25.0f * std::sin(phase * kTau * 2.0f);
      a.armLeft.z = 4.0f;
      a.head.x = -5.0f;
      break;
    case Pose::Walking:
      a.legLeft.x = 30.0f * s;
      a.legRight.x = -30.0f * s;
      a.armLeft.x = -25.0f * s;
      a.armRight.x = 25.0f * s;
      a.torso.y = 4.0f * s;
      break;
    case Pose::GettingUp: {
      // Stepping up into the door: one leg lifts, the body leans in, then both come level.
      float lift = std::sin(std::min(phase, 1.0f) * kTau * 0.5f);
      bool leftFirst = variant % 2 == 0;
      (leftFirst ? a.legLeft : a.legRight).x = -60.0f * lift;
      a.torso.x = 15.0f * lift;
      a.armLeft.x = a.armRight.x = -20.0f * lift;
      break;
    }
    case Pose::Sitting: {
      float t = std::min(phase * 2.0f, 1.0f);  // settle in during the first half
      a.legLeft.x = a.legRight.x = -90.0f * t;
      a.armLeft.x = a.armRight.x = -35.0f * t;
      if (variant % 2 == 1) a.head.y = 15.0f * t;  // looks out of the window
      break;
    }
  }
  return a;
}

void FigureRig::CaptureRest() {
  GameObject* parts[6] = {torso.get(), head.get(), armLeft.get(), armRight.get(), legLeft.get(), legRight.get()};
  for (int i = 0; i < 6; ++i) {
    if (rest_[i].object == parts[i]) continue;
    rest_[i].object = parts[i];
    rest_[i].posed = false;
    if (parts[i]) rest_[i].rest = parts[i]->transform().localRotation();
  }
}

void FigureRig::Apply(Pose pose, float phase, int variant) {
  CaptureRest();
  Apply(PoseAngles(pose, phase, variant));
}

void FigureRig::Apply(const Angles& a) {
  const glm::vec3 angles[6] = {a.torso, a.head, a.armLeft, a.armRight, a.legLeft, a.legRight};
  for (int i = 0; i < 6; ++i) {
    GameObject* part = rest_[i].object;
    if (!part || (rest_[i].posed && rest_[i].posedAt == angles[i])) continue;
    glm::quat q = glm::quat(glm::radians(angles[i]));
    part->transform().SetLocalRotation(rest_[i].rest * q);
    rest_[i].posedAt = angles[i];
    rest_[i].posed = true;
  }
}

bool FigureRig::Wanted(Angles& a) {
  if (!animator) return false;
  CaptureRest();
  a = PoseAngles(animator->pose(), animator->phase(), animator->variant());
  return true;
}

bool FigureRig::Holds(const Angles& a) const {
  const glm::vec3 angles[6] = {a.torso, a.head, a.armLeft, a.armRight, a.legLeft, a.legRight};
  for (int i = 0; i < 6; ++i)
    if (rest_[i].object && !(rest_[i].posed && rest_[i].posedAt == angles[i])) return false;
  return true;
}

void FigureRig::ApplyPose() {
  Angles a;
  if (Wanted(a)) Apply(a);
}

}  // namespace engine
