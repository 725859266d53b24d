#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"

namespace engine {

// The running engine of a vehicle heard as a looping hum whose pitch follows the revs: road speed
// through a few virtual gears, plus a rise with the throttle. The vehicle code feeds it speed,
// throttle and whether the engine runs each frame; it needs no game rules. Uses the AudioSource on
// its object, adding one if there is none; the game gives that source its looping clip (a
// source without one stays silent).
class EngineSound : public Component {
 public:
  float idlePitch = 0.8f;     // pitch at rest with the engine running
  float maxPitch = 2.4f;      // pitch at the top of a gear at full throttle
  int gears = 5;              // virtual gears: the pitch climbs and drops back within each
  float topSpeedKmh = 120.0f; // road speed at the top of the last gear
  float idleVolume = 0.35f;
  float fullVolume = 0.9f;
  float response = 8.0f;      // 1/s: how quickly pitch and volume chase their targets

  // Call each frame; speed in km/h (sign ignored), throttle 0…1.
  void SetInputs(float speedKmh, float throttle, bool running);
  // Where pitch and volume are heading for the current inputs.
  float targetPitch() const;
  float targetVolume() const;
  AudioSource* source() const { return source_.get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float RevFraction() const;
  Ref<AudioSource> source_;
  float speedKmh_ = 0.0f;
  float throttle_ = 0.0f;
  bool running_ = false;
  // The source sounds as asked (pitch_ and volume_ are what it was last given, at the targets),
  // or is stopped with the engine; looked at again once the inputs ask for something else.
  bool settled_ = false;
  float pitch_ = 0.0f;
  float volume_ = 0.0f;
  // The chase factor for the last response and frame time, worked out again when either changes.
  float chaseResponse_ = -1.0f;
  float chaseDt_ = -1.0f;
  float chase_ = 0.0f;
};

}  // namespace engine
