#pragma once
#include <set>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/autopilot/PlayerHands.h"
#include "game/autopilot/RouteTracker.h"
#include "game/gameplay/DriveSession.h"
#include "traffic/LaneGraph.h"

namespace traffic {
class TrafficManager;
}

namespace game {

class FuelStation;
class Level;
class WindowFuelStation;
class Passenger;
class PlayerCar;

// Plays a drive like a person, through the controls a player touches: starts the engine, puts
// the lever in D and lets the handbrake off, then follows the route's waypoints in its lane,
// under the speed limit and slower into corners; stops beside waving people and waits for them
// to board, stops when riders call for a stop until they have got off, brakes for cars ahead and
// for red lights it can see, gives way at junctions (to cars across its way where there are no
// lights, and to oncoming cars when it turns), fills up at a station when the tank is below a
// quarter, closes adverts once their close button shows, and at the finish window presses exit
// (after a failure, restart). Each press waits a moment after the last, as a hand would.
class Autopilot : public engine::Component, public UsesDriveSession {
 public:
  // Driving style.
  struct Def {
    float speedMargin = 4.0f;       // km/h kept under the route's limit
    float lateralAccel = 1.8f;      // m/s² allowed in corners
    float plannedBraking = 1.8f;    // m/s² for stops planned ahead
    float followGap = 7.0f;         // m left to a car ahead
    float lookAheadMin = 5.0f;      // m
    float lookAheadMax = 13.0f;     // m
    float reactionTime = 0.4f;      // s between two presses
    float refuelBelow = 0.25f;      // tank share under which it fills up at a station
    float waitForRider = 25.0f;     // s it waits at one stop for people who do not come
    float trafficPatience = 12.0f;  // s behind a car that does not move before edging on
    float stuckTime = 4.0f;         // s at full throttle without moving before backing off
  };

  Autopilot() = default;
  explicit Autopilot(Def def) : def_(def) {}

  enum class Phase { Waiting, Driving, Ended };
  Phase phase() const { return phase_; }
  // The speed it aims for now and why (for tests and the log).
  float targetSpeed() const { return targetSpeed_; }
  const RouteTracker& route() const { return route_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Ready();
  void StartRoute(Level& level);
  void CloseAds();
  void AtEnd();
  bool AtFuelStation();
  bool GetGoing(PlayerCar& car);
  void DriveOn(PlayerCar& car);
  float PassengerSpeed(PlayerCar& car, float doorAlong, float now);
  float LightSpeed(PlayerCar& car);
  // Towards a junction: slow, and stopping at the line for cars across the way (`across`) and,
  // when turning, for oncoming ones (`oncoming`).
  float GiveWaySpeed(const glm::vec3& line, const glm::vec3& dir, float remaining, bool across, bool oncoming);
  // Distance from `p` to a lane and where along it (inside its ends), else a large number.
  static float DistanceToLane(const traffic::LaneGraph& graph, int lane, const glm::vec3& p, float& s);
  // The station beside the route just ahead to fill up at, when the tank needs it.
  const FuelStation* StationAhead(PlayerCar& car, float progress);
  float TrafficSpeed(PlayerCar& car, float now);
  // m to the nearest car in the way (huge when none), looked at afresh ten times a second, as a
  // driver glances; in between, the last look less the way driven since.
  float TrafficGap(PlayerCar& car, float now);
  float NearestTraffic(PlayerCar& car);
  // Backs off when it has been pushing against something; true while it does.
  bool Unstick(PlayerCar& car, float steer, float target, float now);
  float StopProfile(float distance) const;
  // Steering input that turns the minibus onto the arc through `aim`.
  float SteerTo(PlayerCar& car, const glm::vec3& aim) const;
  bool Act(float now);

  Def def_;
  PlayerHands hands_;
  RouteTracker route_;
  engine::Ref<Level> level_;
  float speedLimit_ = 40.0f;  // km/h, the route's
  std::vector<engine::Ref<Passenger>> passengers_;
  std::set<const Passenger*> givenUp_;
  std::vector<engine::Ref<FuelStation>> stations_;
  engine::Ref<WindowFuelStation> fuelWindow_;
  engine::Ref<traffic::TrafficManager> trafficManager_;
  float nextAdLook_ = 0;
  int lane_ = -1;
  float nextControlsLook_ = 0;
  Phase phase_ = Phase::Waiting;
  float wheelbase_ = 3.0f;
  float nextAction_ = 0;
  float endSeen_ = -1;
  float fuelSeen_ = -1;
  bool filling_ = false;
  float stoppedFor_ = 0;
  const Passenger* waitingFor_ = nullptr;
  float blockedSince_ = -1;
  float trafficLookAt_ = -1;     // time of the last look at the traffic
  float trafficGapSeen_ = 1e9f;  // m, as seen then
  float trafficLookProgress_ = 0;  // m along the route then
  float pushOnUntil_ = -1;
  float giveWaySince_ = -1;
  float targetSpeed_ = 0;
  float nextReport_ = 0;
  float stuckSince_ = -1;
  int crashListener_ = 0;
  float reverseUntil_ = 0;
  int backOffs_ = 0;
  int trafficBackOffs_ = 0;
  bool gentleReverse_ = false;
};

}  // namespace game
