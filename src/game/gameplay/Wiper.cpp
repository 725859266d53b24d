#include "game/gameplay/Wiper.h"

#include "engine/Time.h"
#include "engine/anim/Tween.h"

namespace game {

void Wiper::SetActive(bool on) {
  active = on;
  if (!on) ResetPos();
}

void Wiper::ResetPos() {
  for (auto* arm : {wiperL.get(), wiperR.get()})
    if (arm) arm->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Wiper::Rotate() {
  float angle;
  if (dir == "up") {
    dir = "down";
    angle = -kSweepAngle;
  } else {
    dir = "up";
    angle = kSweepAngle;
  }
  for (auto* arm : {wiperL.get(), wiperR.get()})
    if (arm) engine::Tween::RotateAroundLocal(*arm, glm::vec3(0, 1, 0), angle, kSweepSeconds);
}

void Wiper::Update() {
  if (!active) return;
  timer -= engine::Time::deltaTime();
  if (timer <= 0) {
    timer = kSweepSeconds;
    Rotate();
  }
}

}  // namespace game
