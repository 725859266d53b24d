/*
 * Reduces the body's contacts to separate crashes of the player's vehicle. Contacts that do not
 * count are dropped first, then a short list of recently hit objects tells a new crash from a
 * continuing one.
 */
#include "vehicle/PlayerCollisionRelay.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "physics/Collision.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace vehicle {

void PlayerCollisionRelay::OnCollisionEnter(const physics::Collision& collision) {
  CarController* car = GetComponent<CarController>();
  if (!car || VehicleRegistry::playerVehicle() != car) return;
  const engine::GameObject* other = collision.gameObject;
  if (other && other->layer >= 0 && other->layer < 32 && (def_.ignoredLayers & (1 << other->layer))) return;
  if (collision.relativeSpeed < def_.minimumSpeed) return;

  const double now = engine::Time::timeAsDouble();
  std::erase_if(recent_, [&](const Recent& r) { return now - r.time >= def_.repeatInterval; });
  auto same = std::find_if(recent_.begin(), recent_.end(), [&](const Recent& r) { return r.other == other; });
  if (same != recent_.end()) {
    // Each repeat restarts the interval: at 0.5 s, contacts at 0, 0.4 and 0.8 s raise one event.
    same->time = now;
    return;
  }
  recent_.push_back({other, now});
  VehicleRegistry::RaisePlayerCollision(*car, collision);
}

}  // namespace vehicle
