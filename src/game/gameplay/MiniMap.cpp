#include "game/gameplay/MiniMap.h"

#include <cmath>

#include "engine/GameObject.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

namespace {
// The turn about +Y that faces +Z along `f` seen from above, as angleAxis(atan2(f.x, f.z)) but
// from the half-angle forms, without the trigonometry.
glm::quat Heading(const glm::vec3& f) {
  float n = std::sqrt(f.x * f.x + f.z * f.z);
  if (n <= 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  float c = f.z / n, s = f.x / n;
  float ch, sh;
  // Each form is used where it does not lose precision: near a half turn the cosine is tiny.
  if (c > -0.5f) {
    ch = std::sqrt(0.5f * (1.0f + c));
    sh = s / (2.0f * ch);
  } else {
    sh = std::copysign(std::sqrt(0.5f * (1.0f - c)), s);
    ch = s / (2.0f * sh);
  }
  return glm::quat(ch, 0.0f, sh, 0.0f);
}
}  // namespace

void MiniMap::Awake() {
  glm::vec3 f = transform().forward();
  // Pitch from the forward vector: positive looks down.
  pitch_ = glm::degrees(std::asin(glm::clamp(-f.y, -1.0f, 1.0f)));
  tilt_ = glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0));
}

void MiniMap::Update() {
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  if (!car) return;
  glm::vec3 carPos = car->transform().position();
  glm::quat carTurn = car->transform().rotation();
  if (placed_ && carPos == followedAt_ && carTurn == followedTurn_ && transform().version() == placedVersion_)
    return;
  glm::vec3 p = transform().position();
  transform().SetPositionAndRotation({carPos.x, p.y, carPos.z}, Heading(carTurn * glm::vec3(0, 0, 1)) * tilt_);
  placed_ = true;
  followedAt_ = carPos;
  followedTurn_ = carTurn;
  placedVersion_ = transform().version();
}

}  // namespace game
