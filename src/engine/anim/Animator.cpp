/*
 * Turns the parameters that game code sets into a pose with a phase and a time. The setters only
 * store values; Step takes the triggers first, then lets WalkSpeed start or end walking, and
 * advances the phase last. Play bypasses that path and changes the pose at once. Enabling and
 * disabling join and leave the list that AnimatorSystem steps.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"

namespace engine {
namespace {

// Never inserts, so reading an unset name leaves the map unchanged.
template <class Map>
auto Lookup(const Map& map, std::string_view name) -> typename Map::mapped_type {
  auto it = map.find(name);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}

bool Standing(Pose p) { return p == Pose::Idle || p == Pose::Waving; }

}  // namespace

// The system holds a plain pointer, which must go before this object does; after OnDisable, Remove
// simply finds nothing.
Animator::~Animator() { AnimatorSystem::Get().Remove(*this); }

void Animator::OnEnable() { AnimatorSystem::Get().Add(*this); }
void Animator::OnDisable() { AnimatorSystem::Get().Remove(*this); }

void Animator::SetTrigger(const std::string& name) {
  if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

// NaN would fail both WalkSpeed comparisons in Step and leave a walking figure stuck, so
// non-finite values become 0.
void Animator::SetFloat(const std::string& name, float value) { floats_[name] = std::isfinite(value) ? value : 0.0f; }
float Animator::GetFloat(const std::string& name) const { return Lookup(floats_, name); }
void Animator::SetInteger(const std::string& name, int value) { ints_[name] = value; }
int Animator::GetInteger(const std::string& name) const { return Lookup(ints_, name); }
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }
bool Animator::GetBool(const std::string& name) const { return Lookup(bools_, name); }

int Animator::variant() const {
  if (pose_ == Pose::GettingUp) return GetInteger("GetUpIndex");
  if (pose_ == Pose::Sitting) return GetInteger("SitIndex");
  return 0;
}

float Animator::PoseDuration(Pose pose) {
  switch (pose) {
    case Pose::Idle: return 2.5f;
    case Pose::Waving: return 1.2f;
    case Pose::Walking: return 1.0f;
    case Pose::GettingUp: return 1.0f;
    case Pose::Sitting: return 0.8f;
  }
  return 1.0f;
}

bool Animator::PoseLoops(Pose pose) { return pose != Pose::GettingUp && pose != Pose::Sitting; }

std::string_view Animator::PoseName(Pose pose) {
  switch (pose) {
    case Pose::Idle: return "Idle";
    case Pose::Waving: return "Waving";
    case Pose::Walking: return "Walking";
    case Pose::GettingUp: return "GettingUp";
    case Pose::Sitting: return "Sitting";
  }
  return "Unknown";
}

// Restarts even the current pose, unlike Enter, and drops pending triggers so the next Step cannot
// apply an older request.
void Animator::Play(Pose pose) {
  triggers_.clear();
  if (Standing(pose)) stance_ = pose;
  pose_ = pose;
  phase_ = 0.0f;
  poseTime_ = 0.0f;
}

void Animator::Enter(Pose pose) {
  if (Standing(pose)) stance_ = pose;
  if (pose == pose_) return;
  pose_ = pose;
  phase_ = 0.0f;
  poseTime_ = 0.0f;
}

void Animator::Step(float dt) {
  std::vector<std::string> fired;
  fired.swap(triggers_);
  for (const std::string& t : fired) {
    if (t == "Idle") Enter(Pose::Idle);
    else if (t == "Waving") Enter(Pose::Waving);
    else if (t == "GetUp") Enter(Pose::GettingUp);
    else if (t == "Sit") Enter(Pose::Sitting);
  }
  // Comes after the triggers: "Waving" with WalkSpeed 1 ends this step in Walking, with Waving as
  // the stance to return to.
  const float walk = GetFloat("WalkSpeed");
  if (Standing(pose_) && walk > 0.5f) Enter(Pose::Walking);
  else if (pose_ == Pose::Walking && walk <= 0.5f) Enter(stance_);

  dt = std::max(0.0f, dt) * std::max(0.0f, speed);
  // With dt 0.1, WalkSpeed 3 counts as 2, so phase 0.9 reaches 1.1 and wraps to 0.1; a one-shot
  // pose would stop at 1.
  if (pose_ == Pose::Walking) dt *= std::clamp(walk, 0.5f, 2.0f);
  poseTime_ += dt;
  float advanced = phase_ + dt / PoseDuration(pose_);
  phase_ = PoseLoops(pose_) ? advanced - std::floor(advanced) : std::min(1.0f, advanced);
}

}  // namespace engine
