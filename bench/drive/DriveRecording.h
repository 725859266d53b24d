#pragma once
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace vehicle {
class RaycastChassis;
}

namespace bench {

// What a stretch of a drive did at the Bullet level, frame by frame, for the floors to replay:
// the minibus's state before each step and the wheel inputs it stepped with, and each traffic
// car's box and pose while it was on the road (a car's stay is one track; it may come back as
// another).
struct DriveRecording {
  struct Wheel {
    btScalar engineForce, brake, steering;
  };
  struct Bus {
    btTransform pose;
    btVector3 linear, angular;
    std::vector<Wheel> wheels;
  };
  struct Track {
    btVector3 halfExtents;
    size_t first = 0;                 // frame of its first pose
    std::vector<btTransform> poses;   // the box's centre, one per frame from `first`
    size_t end() const { return first + poses.size(); }
  };
  std::vector<Bus> bus;
  std::vector<Track> tracks;
  size_t frames() const { return bus.size(); }
};

// Runs `frames` frames of the drive in the engine, recording them.
DriveRecording RecordDrive(size_t frames);

// Replays a recording into a Bullet world, one frame per Step: the traffic as kinematic boxes of
// its own (added and removed as cars came and went), the minibus's wheel inputs on `vehicle`, and
// the minibus put back on its recorded path every `correctEvery` frames and at each loop.
class DriveReplay {
 public:
  DriveReplay(const DriveRecording& recording, btDiscreteDynamicsWorld& world, btRaycastVehicle& vehicle,
              int carGroup, int carMask, size_t correctEvery = 60);
  ~DriveReplay();
  DriveReplay(const DriveReplay&) = delete;
  DriveReplay& operator=(const DriveReplay&) = delete;

  void Step(btScalar dt);
  size_t carsOnRoad() const { return live_.size(); }
  size_t maxCars() const;
  // How far (m) the minibus had strayed from its recorded path, on average, each time it was put back.
  double meanDrift() const { return corrections_ ? drift_ / static_cast<double>(corrections_) : 0.0; }

 private:
  void PlaceBus(size_t frame);

  const DriveRecording& rec_;
  btDiscreteDynamicsWorld& world_;
  btRaycastVehicle& vehicle_;
  int group_, mask_;
  size_t correctEvery_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> cars_;  // one per track
  std::vector<std::vector<size_t>> arrive_, leave_;  // tracks by frame
  std::vector<size_t> live_;  // tracks on the road now
  size_t frame_ = 0;
  double drift_ = 0.0;
  size_t corrections_ = 0;
};

}  // namespace bench
