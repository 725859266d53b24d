#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace physics {
class Collider;
class Rigidbody;
}  // namespace physics

namespace engine {
class AudioSource;
class EngineSound;
}  // namespace engine

namespace traffic {

class TrafficVehicle;

// What made a car slow down in its last step.
enum class TrafficBlocker { None, Signal, Car, Player, Body };

// The state of every car the traffic has made, kept by TrafficManager as arrays with one slot per
// car for the car's whole life (on the street or waiting in the pool). What every step reads and
// writes of a car, and what the other cars look at, sits side by side in `Motion`; a car's own
// bookkeeping that only its own step looks back at sits apart in `Memory`; the links to its
// object and parts, touched only to move and sound it, apart again in `Parts`.
class TrafficCars {
 public:
  // The place on the path a pose was worked out for, so a car that did not move is not posed again.
  struct PathPlace {
    int lane = -1;
    float distance = 0.0f;
    int nextLane = -1;
    int previousLane = -1;
    bool operator==(const PathPlace&) const = default;
  };

  struct Motion {
    int lane = -1;           // -1: off the street
    float distance = 0.0f;   // metres along the lane
    int nextLane = -1;       // the lane it will take at the end of this one (-1: none, it leaves)
    int previousLane = -1;   // the lane it came from (-1: placed on this one)
    float speed = 0.0f;      // m/s
    float length = 4.4f;     // m, bumper to bumper
    float width = 1.8f;      // m
    // Pose on the lane after the last step (the body may lag a step behind it).
    glm::vec3 position{0.0f};
    glm::vec3 heading{0.0f, 0.0f, 1.0f};
    PathPlace posedAt;
    PathPlace place() const { return {lane, distance, nextLane, previousLane}; }
  };

  // What it saw at its last glances for the player and for loose bodies, so it need not look
  // again every step (TrafficManager says when a glance is stale).
  struct Glances {
    float odometer = 0.0f;     // m driven since it was placed
    int playerRound = -1;      // the traffic's player round the look belongs to (-1: none)
    float playerFrom = 0.0f;   // odometer at that look
    float playerClear = 0.0f;  // m of its path then clear of the player's grown outline
    float playerSlack = 0.0f;  // m it may drive on that look
    int bodyRound = -1;
    float bodyFrom = 0.0f;
    float bodyHit = 0.0f;      // m to the body its ray met then (the ray's length when none)
    float bodySlack = 0.0f;
  };

  // What it keeps of its lane from when it entered it, the straight piece of lane line it is
  // driving along and what its engine was last told, so a step need not look them up again.
  struct Track {
    int lane = -1;          // the lane the facts are of (-1: none yet)
    unsigned graph = 0;     // and the version of the network's graph
    float length = 0.0f;    // m
    float limit = 0.0f;     // m/s, the slower speed through junctions included
    int signal = -1;
    // Both axles are on the piece from `a` to `b` while the rear one is past `after` and the
    // front one short of `end`; `start` is the lane distance of `a`.
    float after = 0.0f, start = 0.0f, end = -1.0f;
    glm::vec3 a{0.0f}, b{0.0f}, dir{0.0f, 0.0f, 1.0f};
    float humKmh = -1.0f;
    float humThrottle = -1.0f;
  };

  struct Memory {
    float waiting = 0.0f;   // s stopped behind another car
    float ghosting = 0.0f;  // s left of ignoring other cars (to undo a jam in a junction)
    TrafficBlocker blocker = TrafficBlocker::None;
    // Touching the player's vehicle in the last step: the car then stands still, because a
    // kinematic body moving into a dynamic one pushes it with unlimited force.
    bool touchingPlayer = false;
    float contactHold = 0.0f;  // s left of standing still after the player's vehicle hit it
    // How near (centre to centre) the body that hit it was then, plus a little: while the player
    // stays that near, the hold goes on.
    float contactRadius = 0.0f;
    float stuckBehindPlayer = 0.0f;  // s standing behind the player
    float jammedWithPlayer = 0.0f;   // s standing against the player (touching or nearly)
    float honkTimer = 0.0f;          // s until it may honk again
    int honks = 0;                   // times it has honked since it was placed
    Glances glances;
    Track track;
  };

  struct Parts {
    engine::Ref<TrafficVehicle> handle;
    // The hum of its engine and its horn (either may be missing on a custom prefab).
    engine::Ref<engine::EngineSound> engineSound;
    engine::Ref<engine::AudioSource> horn;
    // Its kinematic body, moved by the traffic each step, and the colliders on it: both switched
    // off while the car is far from the player and out of sight.
    engine::Ref<physics::Rigidbody> body;
    std::vector<engine::Ref<physics::Collider>> colliders;
    // Lamp objects switched by the traffic's light switch.
    engine::Ref<engine::GameObject> lamps;
    engine::Ref<engine::GameObject> headLight;
  };

  // A slot for a newly made car of the given size; slots are never given to another car.
  uint32_t Add(Parts parts, float length, float width);
  // Forgets every car (the handles are told first).
  void Clear();
  size_t size() const { return motion_.size(); }

  Motion& motion(uint32_t slot) { return motion_[slot]; }
  const Motion& motion(uint32_t slot) const { return motion_[slot]; }
  Memory& memory(uint32_t slot) { return memory_[slot]; }
  const Memory& memory(uint32_t slot) const { return memory_[slot]; }
  const Parts& parts(uint32_t slot) const { return parts_[slot]; }
  // The car's object is gone (destroyed from outside the traffic, or by it).
  bool dead(uint32_t slot) const { return !parts_[slot].handle; }
  // How many of the cars have been destroyed so far: while it stays the same, a list of cars
  // holds no dead one and need not ask each car whether it is alive.
  unsigned destroyed() const { return destroyed_; }

 private:
  friend class TrafficVehicle;
  void NoteDestroyed() { ++destroyed_; }

  std::vector<Motion> motion_;
  std::vector<Memory> memory_;
  std::vector<Parts> parts_;
  unsigned destroyed_ = 0;
};

}  // namespace traffic
