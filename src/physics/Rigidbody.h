#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"

namespace physics {
class PhysicsSystem;
struct BodySlot;
}  // namespace physics

namespace physics {

// How AddForce and AddTorque interpret their argument.
enum class ForceMode {
  Force,           // N, applied over the next step, scaled by nothing
  Acceleration,    // m/s², mass ignored
  Impulse,         // N·s, applied at once
  VelocityChange,  // m/s, applied at once, mass ignored
};

// Axes a body may not move or turn along; combine with |.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

// Puts an object under the physics simulation. Every enabled collider on this object and its
// children (down to another Rigidbody) is part of the body. A dynamic body writes its pose to the
// transform after each fixed step; a kinematic body is moved by game code, either by setting the
// transform (a teleport: no velocity) or with MovePosition/MoveRotation (moves during the next step
// with the velocity that takes, so it pushes what it meets). Setting the transform of a dynamic
// body teleports it too. Values set before the body exists are kept and applied when it does.
class Rigidbody : public engine::Component {
 public:
  explicit Rigidbody(float mass = 1.0f);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Linear and angular drag in 1/s: velocity decays as e^(-drag·t).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  // Where the mass sits, relative to the object's origin in its rotated frame (metres). The
  // default is the origin.
  const glm::vec3& centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const glm::vec3& local);
  glm::vec3 worldCenterOfMass() const;

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  // Radians per second, world axes.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& w);
  // Velocity of the body at a world point (linear plus the spin's share).
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

  // Pose of the object as the simulation has it.
  glm::vec3 position() const;
  glm::quat rotation() const;

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Kinematic: reach this pose by the end of the next step, moving through what lies between.
  // Dynamic: a teleport, like setting the transform.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class physics::PhysicsSystem;
  physics::BodySlot* slot_ = nullptr;
  float mass_;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  int constraints_ = RigidbodyConstraints::None;
  glm::vec3 centerOfMass_{0.0f};
  glm::vec3 velocity_{0.0f};         // used until the body exists
  glm::vec3 angularVelocity_{0.0f};  // used until the body exists
};

}  // namespace physics
