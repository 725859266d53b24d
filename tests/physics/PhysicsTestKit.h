/*
 * Builds simple colliders and bodies for physics tests and logs the contact callbacks they
 * receive. A Recorder added to an object appends to shared static lists, which tests read directly
 * or through Count. The lists last as long as the process, so a fixture must clear them before
 * each test.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace physicstest {

// Every contact handler call of the running test, as "receiver:event:other".
inline std::vector<std::string>& Events() {
  // A static inside an inline function is one object for the whole program, so all test sources
  // share this list.
  static std::vector<std::string> events;
  return events;
}
inline std::vector<physics::Collision>& Collisions() {
  static std::vector<physics::Collision> collisions;
  return collisions;
}

// Writes down the contact handlers the physics layer calls on its object.
class Recorder : public engine::Component {
 protected:
  void OnTriggerEnter(physics::Collider& other) override { Events().push_back(name() + ":enter:" + other.name()); }
  void OnTriggerExit(physics::Collider& other) override { Events().push_back(name() + ":exit:" + other.name()); }
  void OnCollisionEnter(const physics::Collision& c) override {
    // Triggers add to Events alone, so an index fits both lists only while no trigger event was
    // logged.
    Events().push_back(name() + ":hit:" + c.collider->name());
    Collisions().push_back(c);
  }
};

// Makes static geometry: it has no Rigidbody until the caller adds one. The size is in full edge
// lengths, not half extents.
inline engine::GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0,
                               bool trigger = false) {
  engine::GameObject& go = engine::GameObject::Create(name);
  go.layer = layer;
  go.transform().SetPosition(position);
  go.AddComponent<physics::BoxCollider>(size).SetTrigger(trigger);
  return go;
}

inline engine::GameObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
  engine::GameObject& go = engine::GameObject::Create(name);
  go.transform().SetPosition(position);
  go.AddComponent<physics::SphereCollider>(radius);
  go.AddComponent<physics::Rigidbody>(1.0f);
  return go;
}

inline int Count(const std::string& event) {
  int n = 0;
  // The comparison adds 1 for each entry equal to the whole string.
  for (const auto& e : Events()) n += e == event;
  return n;
}

}  // namespace physicstest
