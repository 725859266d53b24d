#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "physics/LayerMask.h"
#include "physics/RaycastHit.h"

namespace physics {

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Global physics settings and scene queries. The simulation itself runs in the fixed steps of the
// frame (see src/engine/README.md); queries see the world as of the last step, plus colliders
// created or changed since (a transform moved by game code is picked up at the next step, or at
// once with SyncTransforms).
class Physics {
 public:
  static constexpr int AllLayers = ~0;
  // View blockers (tree crowns, pitched roofs) are only for rays that name them, the camera's.
  static constexpr int kDefaultRaycastLayers = ~((1 << LayerMask::IgnoreRaycast) | (1 << LayerMask::kViewBlocker));
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Registers the physics system with the world; colliders and bodies do it themselves.
  static void Init();

  // (0, -9.81, 0) until changed; reset with the world.
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);

  // Triggers are skipped by queries unless this is set or a query asks for them.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The closest hit along a ray of at most maxDistance, on layers in layerMask.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The closest hit on a rigidbody along the ray (dynamic ones, or kinematic ones too), looking
  // through everything else; far cheaper than Raycast in a big static world, as only the few
  // bodies are tested.
  static bool RaycastBodies(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                            RaycastHit& hit, bool kinematicToo);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = Infinity, int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix: colliders on two ignored layers never touch (no contacts, no
  // triggers). Reset with the world.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Pushes transforms moved by game code into the simulation now, for queries that must see them.
  static void SyncTransforms();
};

}  // namespace physics
