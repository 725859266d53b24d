#pragma once
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace bench {

// The drive's world as a Bullet user would build it by hand, for a floor: the game world's solid
// static geometry merged into one static compound per 100 m square, and the minibus as a rigid
// body of the same shape, mass and inertia carrying a raycast vehicle with the same wheels. No
// layers, no bookkeeping. Shapes are borrowed from the game's world, which must outlive this.
class PlainBulletWorld {
 public:
  PlainBulletWorld(btDiscreteDynamicsWorld& game, const btRaycastVehicle& bus);
  ~PlainBulletWorld();

  btDiscreteDynamicsWorld& world() { return *world_; }
  btRaycastVehicle& vehicle() { return *vehicle_; }
  size_t staticChildren() const { return children_; }
  size_t staticObjects() const { return statics_.size(); }

 private:
  class Raycaster;

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<btCompoundShape>> compounds_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::unique_ptr<btRigidBody> chassis_;
  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btRaycastVehicle::btVehicleTuning tuning_;
  size_t children_ = 0;
};

}  // namespace bench
