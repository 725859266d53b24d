#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "traffic/TrafficCars.h"

namespace physics {
struct Collision;
}  // namespace physics

namespace engine {
class AudioSource;
class EngineSound;
}  // namespace engine

namespace traffic {

// One car of the street traffic as the rest of the game sees it: a handle on the car's state,
// which TrafficManager keeps with every other car's and moves in one pass (cheaper than 25
// components each looking at the others). Read-only for everyone but the traffic.
class TrafficVehicle : public engine::Component {
 public:
  using Blocker = TrafficBlocker;
  // The car as its prefab makes it: size, sounds and lamps.
  struct Definition {
    float length = 4.4f;  // m, bumper to bumper
    float width = 1.8f;   // m
    engine::Ref<engine::EngineSound> engineSound;
    engine::Ref<engine::AudioSource> horn;
    // Lamp objects switched by the traffic's light switch.
    engine::Ref<engine::GameObject> lamps;
    engine::Ref<engine::GameObject> headLight;
  };

  TrafficVehicle() = default;
  explicit TrafficVehicle(Definition definition) : definition_(std::move(definition)) {}
  ~TrafficVehicle() override;

  const Definition& definition() const { return definition_; }

  // Where it is on the lane graph (lane -1: not on the street) and how fast it goes.
  int lane() const { return cars_ ? motion().lane : -1; }
  float distance() const { return cars_ ? motion().distance : 0.0f; }
  int nextLane() const { return cars_ ? motion().nextLane : -1; }
  int previousLane() const { return cars_ ? motion().previousLane : -1; }
  float speed() const { return cars_ ? motion().speed : 0.0f; }
  float length() const { return definition_.length; }
  float width() const { return definition_.width; }
  // Pose on the lane after the last step (the body may lag a step behind it).
  glm::vec3 position() const { return cars_ ? motion().position : glm::vec3(0.0f); }
  glm::vec3 heading() const { return cars_ ? motion().heading : glm::vec3(0.0f, 0.0f, 1.0f); }
  // What made it slow down in the last step, for tests and debugging.
  Blocker blocker() const { return cars_ ? memory().blocker : Blocker::None; }
  // Touching the player's vehicle in the last step (or just hit by it).
  bool touchingPlayer() const { return cars_ && memory().touchingPlayer; }
  int honks() const { return cars_ ? memory().honks : 0; }

  engine::EngineSound* engineSound() const { return definition_.engineSound.get(); }
  engine::AudioSource* horn() const { return definition_.horn.get(); }
  engine::GameObject* lamps() const { return definition_.lamps.get(); }
  engine::GameObject* headLight() const { return definition_.headLight.get(); }

 protected:
  void OnCollisionEnter(const physics::Collision& c) override;

 private:
  friend class TrafficManager;
  friend class TrafficCars;
  // Bound once by the traffic when it takes the car on; unbound when the traffic goes.
  void Bind(TrafficCars* cars, uint32_t slot) {
    cars_ = cars;
    slot_ = slot;
  }
  // A hum found on the car's object when the prefab named none.
  void AdoptEngineSound(engine::EngineSound& hum);
  const TrafficCars::Motion& motion() const { return cars_->motion(slot_); }
  const TrafficCars::Memory& memory() const { return cars_->memory(slot_); }

  Definition definition_;
  TrafficCars* cars_ = nullptr;
  uint32_t slot_ = 0;
};

}  // namespace traffic
