/*
 * Rebuilds the static solids and the minibus of a running game world in a separate Bullet world.
 * Statics are regrouped into one compound per square, then the chassis and its wheels are copied
 * with their current state. Collision shapes are borrowed, not cloned, so the game's world and its
 * shapes must outlive this one. The vehicle is not registered as an action, so whoever steps the
 * world must also call updateVehicle.
 */
#include "PlainBulletWorld.h"

#include <cmath>
#include <map>
#include <utility>

namespace bench {

// The default raycaster, except that wheels do not stand on their own chassis.
class PlainBulletWorld::Raycaster : public btVehicleRaycaster {
 public:
  Raycaster(btDynamicsWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject* self)
          : ClosestRayResultCallback(a, b), self(self) {}
      // Rejecting the chassis here, before its shape is tested, lets the ray find the ground
      // behind it; dropping it afterwards would lose that hit, since the callback keeps just the
      // closest one.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject* self;
    } cb(from, to, &chassis_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);  // the vehicle only asks whether it hit
  }

 private:
  btDynamicsWorld& world_;
  const btRigidBody& chassis_;
};

PlainBulletWorld::PlainBulletWorld(btDiscreteDynamicsWorld& game, const btRaycastVehicle& bus) {
  world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
  world_->setGravity(game.getGravity());

  // Every solid static shape of the game's world, sorted into 100 m squares.
  constexpr btScalar kSquare = 100.0f;
  std::map<std::pair<int, int>, btCompoundShape*> squares;
  auto add = [&](const btCollisionShape* shape, const btTransform& pose) {
    btVector3 min, max;
    shape->getAabb(pose, min, max);
    btVector3 c = (min + max) * 0.5f;
    // The centre of the bounding box picks the square, so a shape across a border goes into one
    // square whole. floor keeps negatives apart: x 250, z -30 gives (2, -1), where a plain cast
    // would give (2, 0).
    std::pair<int, int> key{static_cast<int>(std::floor(c.x() / kSquare)), static_cast<int>(std::floor(c.z() / kSquare))};
    btCompoundShape*& compound = squares[key];
    if (!compound) compound = compounds_.emplace_back(std::make_unique<btCompoundShape>(true)).get();
    compound->addChildShape(pose, const_cast<btCollisionShape*>(shape));
    ++children_;
  };
  for (int i = 0; i < game.getNumCollisionObjects(); ++i) {
    const btCollisionObject* o = game.getCollisionObjectArray()[i];
    // Kinematic bodies of no mass carry Bullet's static flag too; they are the traffic.
    if (!o->isStaticObject() || o->isKinematicObject() || !o->hasContactResponse()) continue;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      // Children are sorted one by one, so a large compound spreads over the squares it covers.
      // Its nested compounds, if it has some, stay whole.
      for (int k = 0; k < compound->getNumChildShapes(); ++k)
        add(compound->getChildShape(k), o->getWorldTransform() * compound->getChildTransform(k));
    } else {
      add(shape, o->getWorldTransform());
    }
  }
  // Child poses are already in world space, so these objects keep their default identity
  // transform; moving one would shift its whole square.
  for (auto& compound : compounds_) {
    auto& o = statics_.emplace_back(std::make_unique<btCollisionObject>());
    o->setCollisionShape(compound.get());
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_->addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }

  const btRigidBody& source = *bus.getRigidBody();
  // Bullet stores inverses, so 0.0005 gives back 2000 kg. An inverse mass of 0 becomes mass 1 to
  // keep the body dynamic, while an inverse inertia of 0 stays 0, which Bullet takes as no turning
  // about that axis.
  const btScalar mass = source.getInvMass() > 0 ? 1.0f / source.getInvMass() : 1.0f;
  const btVector3& inv = source.getInvInertiaDiagLocal();
  btVector3 inertia(inv.x() > 0 ? 1.0f / inv.x() : 0, inv.y() > 0 ? 1.0f / inv.y() : 0, inv.z() > 0 ? 1.0f / inv.z() : 0);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, const_cast<btCollisionShape*>(source.getCollisionShape()),
                                                inertia);
  info.m_startWorldTransform = source.getWorldTransform();
  info.m_linearDamping = source.getLinearDamping();
  info.m_angularDamping = source.getAngularDamping();
  info.m_friction = source.getFriction();
  info.m_restitution = source.getRestitution();
  // Velocities are not copied: the chassis starts at rest in the game's current pose until someone
  // sets them.
  chassis_ = std::make_unique<btRigidBody>(info);
  chassis_->setActivationState(DISABLE_DEACTIVATION);
  world_->addRigidBody(chassis_.get());

  raycaster_ = std::make_unique<Raycaster>(*world_, *chassis_);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis_.get(), raycaster_.get());
  vehicle_->setCoordinateSystem(bus.getRightAxis(), bus.getUpAxis(), bus.getForwardAxis());
  // Wheels keep their order, so input i of a recording reaches the same wheel here. The values
  // addWheel takes from `tuning_` last until the copy below, which also brings over the current
  // steering, brake and engine force.
  for (int i = 0; i < bus.getNumWheels(); ++i) {
    const btWheelInfo& w = bus.getWheelInfo(i);
    vehicle_->addWheel(w.m_chassisConnectionPointCS, w.m_wheelDirectionCS, w.m_wheelAxleCS, w.m_suspensionRestLength1,
                       w.m_wheelsRadius, tuning_, w.m_bIsFrontWheel);
    vehicle_->getWheelInfo(i) = w;  // the same springs, dampers and grip
  }
}

PlainBulletWorld::~PlainBulletWorld() {
  // Runs from the back because each removal shortens the array. The world must drop its objects
  // while they, its broadphase and its dispatcher still exist.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

}  // namespace bench
