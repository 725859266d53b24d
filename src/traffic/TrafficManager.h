#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "traffic/TrafficNetwork.h"
#include "traffic/TrafficVehicle.h"

namespace engine {
class Transform;
}

namespace traffic {

// Street traffic around the player. Init(player, count) keeps `count` cars on the lanes of the
// map's network: each is placed out of sight (far enough, and outside the camera's view) and
// taken away again once it is too far behind. Cars follow their lanes at the lane's limit, keep
// their distance to whatever is ahead in their path — another car or the player — and stop at
// red lights. They are kinematic bodies on the "Traffic" layer, so the player's vehicle crashes
// into them as into a moving wall and hears the collision. All cars are moved in one pass per
// fixed step.
class TrafficManager : public engine::Component {
 public:
  // Settings of the scene component.
  // The kinds of car to pick from; empty means the built-in cars of TrafficCarFactory.
  std::vector<engine::Prefab> vehicleTypes;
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
  int targetCount() const { return count_; }

 protected:
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A car's or the player's outline seen from above: centre, unit forward, half sizes.
  struct Footprint {
    glm::vec2 centre{0.0f};
    glm::vec2 forward{0.0f, 1.0f};
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
  };
  // What other cars look at of a car, kept side by side for all of them.
  struct CarView {
    glm::vec2 position;
    glm::vec2 heading;
    float length;
    float width;
    bool onRoad;
  };
  struct Slot {
    int lane;
    float distance;
    glm::vec3 position;
  };
  bool NetworkAlive();
  void BuildSlots();
  void FillUp(bool initialFill, int maxTries);
  void Place(TrafficVehicle& v, int lane, float distance);
  void Retire(TrafficVehicle& v);
  TrafficVehicle& Acquire();
  bool InView(const glm::vec3& p) const;
  int ChooseNext(int lane);
  void Step(TrafficVehicle& v, size_t index, float dt);
  void LearnLane(TrafficVehicle& v) const;
  // PoseOnPath for where the car is now, from the piece of lane it keeps while it can.
  glm::vec3 PoseOf(TrafficVehicle& v, glm::vec3& dir) const;
  static CarView ViewOf(const TrafficVehicle& v);
  void GatherCars();
  void FindNeighbours(float dt);
  void StartPlayerRound();
  // ClearPath for the player's outline near the car, or lookAhead when it cannot come out nearer
  // than `matters` (from a glance; see the .cpp).
  float PlayerClear(TrafficVehicle& v, float matters, float dt);
  float BodyClear(TrafficVehicle& v, const glm::vec3& fwd, float reach, float dt);
  void ApplyLights(TrafficVehicle& v);
  void MeasurePlayer();
  void UpdatePlayerFootprint();
  bool SpotFree(int lane, float distance, float length, float width) const;
  glm::vec3 PointOnPath(int lane, float distance, int nextLane, int previousLane = -1) const;
  glm::vec3 PoseOnPath(int lane, float distance, int nextLane, int previousLane, glm::vec3& dir) const;
  Footprint CarAt(int lane, float distance, const TrafficVehicle& v, float margin) const;
  // The stretch of a car's path on the straight piece of lane it drives along (t from 0 to upTo
  // metres ahead), where its outline meets an obstacle's from `from` to `to` and counts while
  // short of `before`.
  struct Straight {
    float upTo = -1.0f;
    glm::vec2 centre{0.0f};  // the middle at t = 0
    glm::vec2 along{0.0f};   // its move per metre of path
    float from = -INFINITY, to = INFINITY, before = INFINITY;
    // Whether any pose from t0 to t1 is in the way.
    bool Meets(float t0, float t1) const {
      float lo = std::max(from, t0), hi = std::min(to, t1);
      return lo <= hi && lo < before;
    }
  };
  Straight StraightAhead(const TrafficVehicle& v, const Footprint& obstacle, float behind) const;
  // How far along its path the car can drive before its outline meets `obstacle` ahead of it
  // (`limit` when nothing does). `behind` also counts an obstacle whose middle is up to that far
  // behind a pose's middle.
  float ClearPath(const TrafficVehicle& v, const Footprint& obstacle, float limit, float behind = 0.0f) const;
  // Least distance (seen from above) from `point` to the line the car's middle follows over the
  // next `limit` metres; a lower bound.
  float PathDistance(const TrafficVehicle& v, glm::vec2 point, float limit) const;
  float BodyAhead(const TrafficVehicle& v, const glm::vec3& fwd, float limit) const;
  void Sound(TrafficVehicle& v, bool accelerating, float dt);

  engine::Ref<engine::GameObject> player_;
  Footprint playerFoot_;
  glm::vec3 playerPos_{0.0f};  // the player's position as of this step
  bool playerAlive_ = false;   // whether there is a player this step
  // Looks that need not be taken every step are taken in rounds: the cars near each car, the
  // player's outline as of the round's start, and rays for bodies.
  std::vector<TrafficVehicle*> cars_;         // the cars of this step, as in active_
  std::vector<CarView> views_;                // and how the others see them
  unsigned destroyedSeen_ = 0;                // TrafficVehicle::destroyedCount when cars_ was made
  std::vector<TrafficVehicle*> carsBefore_;   // those of the last round of neighbours
  // By car: the indices of the cars that may come into its path, those of car i from
  // nearStart_[i] on.
  std::vector<uint32_t> near_;
  std::vector<uint32_t> nearStart_;
  std::vector<uint32_t> fill_;
  std::vector<std::pair<uint32_t, uint32_t>> pairs_;
  int neighbourSteps_ = 0;                    // steps since the neighbours were found
  Footprint playerAtRound_;
  int playerRound_ = 0;
  int playerSteps_ = 0;
  int bodyRound_ = 0;
  int bodySteps_ = 0;
  glm::vec2 playerOffset_{0.0f};  // outline centre in the player's frame (right, forward)
  const LaneGraph* graph_ = nullptr;
  unsigned graphVersion_ = 0;
  std::vector<Slot> slots_;
  std::vector<size_t> candidates_;
  std::vector<engine::Ref<TrafficVehicle>> active_;
  std::vector<engine::Ref<TrafficVehicle>> pool_;
  std::mt19937 rng_;
  int count_ = 0;
  bool lightsOn_ = false;
  float spawnTimer_ = 0.0f;
  int typeCursor_ = 0;
  unsigned retired_ = 0;      // cars taken off the street so far
  unsigned retiredSeen_ = 0;  // as of the last sweep of active_
};

}  // namespace traffic
