#include "traffic/TrafficVehicle.h"

#include "engine/Transform.h"
#include "engine/audio/EngineSound.h"
#include "physics/Collision.h"
#include "physics/LayerMask.h"
#include "physics/Rigidbody.h"

namespace traffic {
namespace {
constexpr float kContactHold = 1.0f;  // s
}  // namespace

TrafficVehicle::~TrafficVehicle() {
  if (cars_) cars_->NoteDestroyed();
}

void TrafficVehicle::AdoptEngineSound(engine::EngineSound& hum) { definition_.engineSound = engine::Ref<engine::EngineSound>(hum); }

void TrafficVehicle::OnCollisionEnter(const physics::Collision& c) {
  if (!cars_) return;
  // The lane logic keeps its distance by the player's outline; this catches a touch its outline
  // missed (a bus longer than configured, a slide across the lane).
  bool player = c.gameObject && c.gameObject->layer == physics::LayerMask::Player;
  bool dynamicBody = c.rigidbody && !c.rigidbody->isKinematic();
  if (!player && !dynamicBody) return;
  TrafficCars::Memory& m = cars_->memory(slot_);
  m.contactHold = kContactHold;
  if (player) {
    glm::vec3 d = c.gameObject->transform().position() - transform().position();
    m.contactRadius = glm::length(glm::vec2(d.x, d.z)) + 0.5f;
  }
}

}  // namespace traffic
