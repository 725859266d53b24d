#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}  // namespace engine

namespace physics {

class Collider;
class Rigidbody;

// What OnCollisionEnter is told about a new contact, seen from the object receiving it: the other
// side's collider, body and object, and how hard the two met. Pointers are valid during the call.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, null for static geometry
  engine::GameObject* gameObject = nullptr;  // the other collider's object
  // Velocity of the other side relative to this one at the contact point, measured just before
  // the step in which they met (after the solver it is mostly gone).
  glm::vec3 relativeVelocity{0.0f};
  float relativeSpeed = 0.0f;        // length of relativeVelocity, m/s
  glm::vec3 point{0.0f};             // a world contact point
  glm::vec3 normal{0.0f};            // world normal pointing from the other side towards this one
  glm::vec3 impulse{0.0f};           // total impulse the solver applied in that step, N·s
  int contactCount = 0;
};

}  // namespace physics
