#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "traffic/Footprint.h"
#include "traffic/TrafficCarFactory.h"
#include "traffic/TrafficCars.h"
#include "traffic/TrafficNeighbours.h"
#include "traffic/TrafficNetwork.h"
#include "traffic/TrafficVehicle.h"

namespace engine {
class Transform;
}  // namespace engine

namespace traffic {

// Street traffic around the player. Init(player, count) keeps `count` cars on the lanes of the
// map's network: each is placed out of sight (far enough, and outside the camera's view) and
// taken away again once it is too far behind. Cars follow their lanes at the lane's limit, keep
// their distance to whatever is ahead in their path — another car or the player — and stop at
// red lights. They are kinematic bodies on the "Traffic" layer, so the player's vehicle crashes
// into them as into a moving wall and hears the collision. The manager owns every car's state
// (TrafficCars) and moves all cars in one pass per fixed step; each car's TrafficVehicle is a
// read-only handle on it.
//
// The work is spread over a few files: spawning and taking cars away (TrafficManagerSpawn.cpp),
// one car's step (TrafficManagerStep.cpp) and the looks along a car's path that the step takes
// (TrafficManagerPath.cpp).
class TrafficManager : public engine::Component {
 public:
  // Settings of the scene component.
  // The kinds of car to pick from; empty means the built-in cars of TrafficCarFactory.
  std::vector<engine::Prefab> vehicleTypes;
  // What the built-in cars sound like (the game's clips and mixer).
  TrafficCarSounds sounds;
  float spawnMinDistance = 70.0f;   // m from the player
  float spawnMaxDistance = 170.0f;  // m
  float despawnDistance = 210.0f;   // m: farther cars are taken away
  float spawnGap = 14.0f;           // m kept free around a new car
  float stopGap = 2.5f;             // m left to the bumper ahead when stopped
  float lookAhead = 35.0f;          // m scanned ahead for cars, the player and lights
  float acceleration = 2.2f;        // m/s²
  float comfortBraking = 3.5f;      // m/s² used to plan stops
  float maxBraking = 8.0f;          // m/s²
  // The player's outline: taken from the box collider on the player's object when it has one
  // (and measurePlayer is set), otherwise these half sizes.
  float playerHalfLength = 2.6f;    // m
  float playerHalfWidth = 1.1f;     // m
  bool measurePlayer = true;
  float sideMargin = 0.3f;          // m kept free at each side of a car's path
  float contactMargin = 0.25f;      // m: nearer than this to the player counts as touching
  float spawnPlayerClearance = 6.0f; // m kept free around the player's outline by AddVehicle
  // A car pressed against the player leaves the street after this long out of sight, or after
  // the longer time even in view: the two would otherwise wait for each other for ever.
  float jamRetireHidden = 8.0f;     // s
  float jamRetireSeen = 20.0f;      // s
  float honkAfter = 4.0f;           // s stuck behind the player before the first honk
  float honkIntervalMin = 5.0f;     // s between honks
  float honkIntervalMax = 9.0f;     // s
  // Cars farther than this from the player (horizontally) and outside the main camera's view
  // move along their lanes without a Bullet body, and get it back when they come nearer or into
  // view within twice this distance: nothing that needs one (the player's vehicle and its rays,
  // a camera's rays) meets them out there. It is checked every few steps, and a car keeps its
  // body a little farther (solidKeepMargin) than it gets it, so one driving along the edge does
  // not flicker.
  float solidDistance = 60.0f;      // m
  float solidKeepMargin = 15.0f;    // m
  uint32_t seed = 20240611;
  // The network to drive on; unset means TrafficNetwork::Current() when Init is called.
  engine::Ref<TrafficNetwork> network;

  // Starts (or restarts) the traffic around `player` with `count` cars.
  void Init(engine::Transform& player, int count);
  // Head and tail lamps of every car, now and for cars added later.
  void SwitchLights(bool on);
  bool lightsOn() const { return lightsOn_; }

  // Puts one more car on a lane at once, seen or not (scripted scenes, tests). The car counts
  // towards the traffic and is taken away by distance like any other. Null without a network,
  // with a lane that is not in it, or where the car would stand inside or next to the player's
  // vehicle or inside another car.
  TrafficVehicle* AddVehicle(int lane, float distance);

  // The cars on the road now.
  std::vector<TrafficVehicle*> activeVehicles() const;
  // Those of them that have their Bullet body now.
  int solidCount() const;
  int targetCount() const { return count_; }

 protected:
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Motion = TrafficCars::Motion;
  using Memory = TrafficCars::Memory;
  using Track = TrafficCars::Track;
  using PathPlace = TrafficCars::PathPlace;
  struct Slot {
    int lane;
    float distance;
    glm::vec3 position;
  };
  // What a car saw in its step: how far it may drive before it must have stopped, for what, and
  // whether it touches the player.
  struct Sight {
    float gap;
    TrafficBlocker blocker = TrafficBlocker::None;
    bool touching = false;
    // The nearest thing to stop for wins.
    void Consider(float g, TrafficBlocker why) {
      if (g < gap) {
        gap = g;
        blocker = why;
      }
    }
  };

  // Spawning and taking away.
  bool NetworkAlive();
  void BuildSlots();
  void FillUp(bool initialFill, int maxTries);
  uint32_t Acquire();
  void Place(uint32_t car, int lane, float distance);
  void Retire(uint32_t car);
  void SweepActive();
  bool InView(const glm::vec3& p) const;
  bool SpotFree(int lane, float distance, float length, float width) const;
  int ChooseNext(int lane);
  void ApplyLights(uint32_t car);
  // Gives each car its body or takes it away by distance and view (every kGlanceSteps steps).
  void UpdateSolidity();
  bool NeedsBody(const Motion& m, bool solid) const;
  void SetSolid(uint32_t car, bool on);

  // The cars of this step and who may be in whose way.
  void GatherCars();
  void FindNeighbours(float dt);
  static CarView ViewOf(const Motion& m);

  // The player as the cars see it.
  void MeasurePlayer();
  void UpdatePlayerFootprint();
  void StartPlayerRound();

  // One car's step: what is ahead, how fast to go, how far it gets, where it stands then.
  void Step(uint32_t car, size_t index, float dt);
  Sight Perceive(uint32_t car, size_t index, const glm::vec3& pos, const glm::vec3& fwd, float dt);
  // False when the car left the street.
  void LookAtSignal(const Motion& m, const Track& lane, Sight& sight) const;
  void LookAtCars(const Motion& m, size_t index, const glm::vec3& pos, const glm::vec3& fwd, Sight& sight) const;
  void LookAtPlayer(const Motion& m, Memory& mem, const glm::vec3& pos, const glm::vec3& fwd, float dt, Sight& sight);
  bool ChooseSpeed(uint32_t car, const Sight& sight, const glm::vec3& fwd, float dt);
  bool Advance(uint32_t car, float room, float dt);
  void Pose(uint32_t car, const PathPlace& start, bool posed, const glm::vec3& pos, const glm::vec3& fwd,
            const glm::vec3& from, float dt);
  void Sound(uint32_t car, bool accelerating, float dt);

  // Looks along a car's path.
  // ClearPath for the player's outline near the car, or lookAhead when it cannot come out nearer
  // than `matters` (from a glance; see the .cpp).
  float PlayerClear(const Motion& m, Memory& mem, float matters, float dt);
  float BodyClear(const Motion& m, Memory& mem, const glm::vec3& fwd, float reach, float dt);
  float BodyAhead(const Motion& m, const glm::vec3& fwd, float limit) const;
  void LearnLane(const Motion& m, Track& t) const;
  // PoseOnPath for where the car is now, from the piece of lane it keeps while it can.
  glm::vec3 PoseOf(const Motion& m, Track& t, glm::vec3& dir) const;
  Footprint CarAt(int lane, float distance, const Motion& m, const Track& t, float margin) const;
  // The car's path on the straight piece of lane it drives along, against `obstacle`.
  Straight StraightAhead(const Motion& m, const Track& t, const Footprint& obstacle, float behind) const;
  // How far along its path the car can drive before its outline meets `obstacle` ahead of it
  // (`limit` when nothing does). `behind` also counts an obstacle whose middle is up to that far
  // behind a pose's middle.
  float ClearPath(const Motion& m, const Track& t, const Footprint& obstacle, float limit, float behind = 0.0f) const;

  TrafficCars cars_;
  std::vector<uint32_t> active_;  // the cars on the street, in the order they came
  std::vector<uint32_t> pool_;    // cars off the street, ready to be placed again

  engine::Ref<engine::GameObject> player_;
  Footprint playerFoot_;
  glm::vec3 playerPos_{0.0f};  // the player's position as of this step
  bool playerAlive_ = false;   // whether there is a player this step
  glm::vec2 playerOffset_{0.0f};  // outline centre in the player's frame (right, forward)
  // Looks that need not be taken every step are taken in rounds: the cars near each car, the
  // player's outline as of the round's start, and rays for bodies.
  std::vector<uint32_t> stepCars_;     // the cars of this step, as in active_
  std::vector<CarView> views_;         // and how the others see them
  unsigned destroyedSeen_ = 0;         // cars_.destroyed() when stepCars_ was made
  std::vector<uint32_t> carsBefore_;   // those of the last round of neighbours
  TrafficNeighbours neighbours_;
  int neighbourSteps_ = 0;             // steps since the neighbours were found
  Footprint playerAtRound_;
  int playerRound_ = 0;
  int playerSteps_ = 0;
  int bodyRound_ = 0;
  int bodySteps_ = 0;
  int soliditySteps_ = 0;

  const LaneGraph* graph_ = nullptr;
  unsigned graphVersion_ = 0;
  std::vector<Slot> slots_;
  std::vector<size_t> candidates_;
  std::mt19937 rng_;
  int count_ = 0;
  bool lightsOn_ = false;
  float spawnTimer_ = 0.0f;
  int typeCursor_ = 0;
  unsigned retired_ = 0;      // cars taken off the street so far
  unsigned retiredSeen_ = 0;  // as of the last sweep of active_
};

}  // namespace traffic
