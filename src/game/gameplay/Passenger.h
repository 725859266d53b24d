#pragma once
#include <cstdint>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/gameplay/DriveSession.h"
#include "physics/RayNeighbourhood.h"

namespace game {

class Human;
class PlayerCar;

// One person waiting at the roadside: dormant until the minibus comes near, then waves it down,
// walks to its door once it has stopped, boards and takes a seat; asked by a drop-off zone, calls
// for a stop, gets off once the minibus is slow (paying the fare) and walks off until out of
// sight. Every decision comes from distances to the minibus, its speed and two timers of the drive's session.
// A dormant passenger does nothing in a frame but test the wake-up timer.
class Passenger : public engine::Component, public UsesDriveSession {
 public:
  enum class Gender : std::int32_t { Male = 0, Female = 1 };
  enum class Status : std::int32_t { OFF = 0, IDLE = 1, WAITSTOP = 2, RUN = 3, SIT = 4, WAITSTOPEXIT = 5, RUNAWAY = 6 };

  // Distances in metres and speeds in km/h that shape the behaviour.
  static constexpr float kWakeDistance = 150;
  static constexpr float kWaveDistance = 15;
  static constexpr float kStopSpeed = 8;
  static constexpr float kBoardDistance = 0.2f;
  static constexpr float kWalkDistance = 8;
  static constexpr float kWalkWhileSpeed = 2;
  static constexpr float kExitSpeed = 3;
  static constexpr float kGoneDistance = 20;
  static constexpr float kScreamInterval = 5;

  // The numbers above that decide where and how slowly the minibus must stop, as one record for
  // the guidance that shows them to the player (read here, so the two cannot drift apart).
  struct Rules {
    float waveDistance = kWaveDistance;      // d below which a waiting person waves
    float stopSpeed = kStopSpeed;            // km/h below which a waving person heads for the door
    float walkDistance = kWalkDistance;      // p below which that person walks to the door
    float walkWhileSpeed = kWalkWhileSpeed;  // km/h at or below which they keep walking
    float exitSpeed = kExitSpeed;            // km/h below which a rider who asked gets off
  };
  static constexpr Rules BoardingRules() { return Rules{}; }

  // Who the person is, from the level file.
  struct Def {
    Gender gender = Gender::Male;
    float weight = 60;
  };
  // The speech balloons over the person's head: one asking for a ride, one asking for a stop.
  struct Parts {
    engine::Ref<engine::GameObject> rideBalloon;
    engine::Ref<engine::GameObject> stopBalloon;
  };

  Passenger() = default;
  explicit Passenger(Def def, Parts parts = {}) : def_(def), parts_(std::move(parts)) {}
  const Parts& parts() const { return parts_; }

  float Weight() const { return def_.weight; }
  Gender gender() const { return def_.gender; }
  // s until a rider who asked for a stop calls for it again.
  float exitScreamTimer() const { return exitScreamTimer_; }
  Status status() const { return status_; }
  engine::GameObject* gfx() const { return gfx_.get(); }
  Human* human() const { return human_.get(); }

  void WantExit();
  bool DoYouWantExit();
  void Sit();
  void CheckNeedAwake();
  void CheckWhenIdle();
  void CheckWaitStop();
  void CheckWhenRun();
  void WaitStopExit();
  void Runaway();
  void FixPosition();
  void DoEnterCar();
  void DoExitCar();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // d: straight-line distance to the vehicle; p: horizontal distance to its door.
  float DistanceToCar(const PlayerCar& car) const;
  float DistanceToDoor(const PlayerCar& car) const;
  void SetWalkSpeed(float v);
  void Trigger(const char* name);
  void Show(const engine::Ref<engine::GameObject>& go, bool on);

  Def def_;
  Parts parts_;
  Status status_ = Status::OFF;
  float exitScreamTimer_ = 5;
  int groundMask_ = 0;       // what the person walks on and turns away from
  int avoidTurnRate_ = -50;  // degrees per second it turns while a wall is ahead
  // The ground and walls round where the person walks, gathered once for the rays of many frames.
  physics::RayNeighbourhood around_{4.0f};
  engine::Ref<engine::GameObject> gfx_;
  engine::Ref<Human> human_;
};

}  // namespace game
