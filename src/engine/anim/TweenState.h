#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/Ease.h"

namespace engine {

enum class LoopType { Restart, PingPong };

// What one running tween needs between frames. Shared by the Tween handle the game holds and the
// TweenSystem that ticks it; game code only sees it through Tween.
struct TweenState {
  enum class Kind { Scale, LocalPosition, LocalRotation, RotateAroundLocal, Value, Vector };

  int id = 0;
  Kind kind = Kind::Value;
  Ref<GameObject> target;  // the object moved, or the owner of a value tween
  bool hasTarget = false;

  glm::vec3 fromV{0.0f}, toV{0.0f};
  glm::quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
  glm::vec3 axis{0, 1, 0};
  float angle = 0.0f, appliedAngle = 0.0f;  // degrees, for rotations about an axis
  float fromF = 0.0f, toF = 0.0f;
  bool fromSet = false;  // the start was given, not read from the object when the tween starts
  std::function<void(float)> onValue;
  std::function<void(const glm::vec3&)> onVector;
  std::function<void()> onComplete;

  float duration = 0.0f;
  float delay = 0.0f;
  double elapsed = 0.0;  // in the current cycle; double so many small steps add up exactly
  Ease ease = Ease::Linear;
  int loops = 1;         // cycles in all; −1 repeats forever
  int cycle = 0;
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  bool started = false;
  bool done = false;     // finished or cancelled
  long createdFrame = -1;
};

}  // namespace engine
