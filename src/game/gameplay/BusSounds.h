#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {
struct Collision;
}

namespace vehicle {
class CarController;
}

namespace game {

class ClipCache;
class PlayerCar;
class SignLight;
class Wiper;

// What the minibus sounds like besides its engine and horn: the door running open and shut as a
// rider boards or leaves, the flasher relay while an indicator blinks, the brakes singing and the
// air letting go as it stops, a crash by its force, the tyres squealing in a hard turn and the
// wipers' sweep. It only watches the bus's own parts each frame (and the player-collision event)
// and plays clips every bus shares; it changes nothing it watches.
class BusSounds : public engine::Component {
 public:
  // When each sound comes in; speeds in km/h unless said otherwise.
  struct Def {
    float doorCloseDelay = 1.1f;   // s from the door opening for a rider to it shutting again
    float brakeSquealKmh = 12.0f;  // slowing through this with the brake down makes them sing
    float stopKmh = 0.8f;          // slower than this the bus stands
    float airAfterKmh = 8.0f;      // a stop after at least this speed lets the air brakes go
    float crashMinSpeed = 1.0f;    // m/s at the contact: the quietest knock
    float crashHardSpeed = 10.0f;  // m/s: the loudest crash
    float squealFromG = 0.45f;     // sideways acceleration where the tyres start to squeal
    float squealFullG = 0.8f;      // and where they squeal their loudest
    float squealSlideFrom = 1.5f;  // m/s of sideways slide that squeals as well
    float squealMinKmh = 15.0f;    // slower than this nothing squeals
  };
  // What it listens to and where it plays, bound once when the bus is built. Any may be missing.
  struct Parts {
    engine::Ref<vehicle::CarController> car;
    engine::Ref<PlayerCar> riders;
    engine::Ref<SignLight> indicators;
    engine::Ref<Wiper> wipers;
    engine::Ref<engine::AudioSource> door;   // at the door
    engine::Ref<engine::AudioSource> body;   // crashes, brakes, air
    engine::Ref<engine::AudioSource> tyres;  // the squeal loop
    engine::Ref<engine::AudioSource> cabin;  // relay and wipers, by the driver
  };

  BusSounds() = default;
  explicit BusSounds(Def def) : def_(def) {}
  void Bind(Parts parts);

  // How hard the tyres squeal now, 0…1 (for tests and the debug overlay).
  float squeal() const { return squeal_; }
  // The crash level a contact at `speed` m/s gets: 0 for none, else 1…kCrashLevels.
  int CrashLevel(float speed) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Doors(float dt);
  void Indicators();
  void Wipers();
  void Brakes();
  void Tyres();
  void OnCrash(vehicle::CarController& car, const physics::Collision& collision);
  static void Play(const engine::Ref<engine::AudioSource>& at, const engine::AudioClipPtr& clip, float volume = 1.0f);

  Def def_;
  Parts parts_;
  ClipCache* clips_ = nullptr;  // the world's, bound once
  int collisionListener_ = -1;
  int riders_ = -1;         // passengers aboard when last looked
  float doorShutsIn_ = -1;  // s until the open door shuts; negative while it is shut
  bool lampsLit_ = false;
  bool wiperUp_ = false;  // the way the blades last swept
  bool wipersOn_ = false;
  float lastKmh_ = 0.0f;
  bool brakesSang_ = false;  // once per stop
  bool rolled_ = false;      // moved fast enough since the last stop to let the air go
  float squeal_ = 0.0f;
};

}  // namespace game
