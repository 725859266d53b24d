#include "game/controls/CrashFeedback.h"

#include <algorithm>
#include <cmath>

#include "game/controls/ConditionFlash.h"
#include "physics/Collision.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

namespace {
constexpr float kLightSpeed = 1.0f;  // m/s of closing speed: the slightest crash that counts
constexpr float kHardSpeed = 11.0f;  // m/s (40 km/h): the hardest
}  // namespace

float CrashFeedback::Strength(const physics::Collision& collision) {
  float v = std::isfinite(collision.relativeSpeed) ? collision.relativeSpeed : 0.0f;
  float t = std::clamp((v - kLightSpeed) / (kHardSpeed - kLightSpeed), 0.0f, 1.0f);
  // Even the lightest crash that counts is seen.
  return 0.15f + 0.85f * t;
}

void CrashFeedback::Awake() {
  listener_ = vehicle::VehicleRegistry::playerCollision().AddListener(
      [this](vehicle::CarController&, const physics::Collision& collision) { Show(Strength(collision)); });
}

void CrashFeedback::OnDestroy() { vehicle::VehicleRegistry::playerCollision().RemoveListener(listener_); }

void CrashFeedback::Show(float strength) {
  if (vehicle::VehicleCamera* cam = vehicle::VehicleRegistry::playerCamera()) cam->Shake(strength);
  if (def_.flash) def_.flash->Flash(strength);
}

}  // namespace game
