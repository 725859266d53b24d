/*
 * Keeps the list of animators that enabled themselves and, after Update, hands each one the scaled
 * or unscaled frame time its updateMode asks for.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Get() {
  static AnimatorSystem* system = [] {
    auto* s = new AnimatorSystem();  // never destroyed, like the world it is registered with
    World::Get().AddSystem(s);
    return s;
  }();
  return *system;
}

void AnimatorSystem::Add(Animator& animator) {
  // A second entry would step the figure twice a frame and play it at double speed.
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimatorSystem::OnPostUpdate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  for (Animator* a : animators_) a->Step(a->updateMode == Animator::UpdateMode::UnscaledTime ? unscaled : scaled);
}

}  // namespace engine
