#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"

namespace game {

class ClipCache;

// The city heard around the drive: distant traffic all the time, birds calling now and then by
// day and insects by night, switching when the city's night flag does. Its own random source
// times the birds, so it never draws from the game's random stream; everything plays through
// the game's mixer.
class CityAmbience : public engine::Component {
 public:
  struct Def {
    float cityVolume = 0.35f;
    float insectVolume = 0.3f;
    float birdVolume = 0.3f;
    float birdGapMin = 2.5f;  // s between two birds' calls
    float birdGapMax = 8.0f;  // s
    uint32_t seed = 0x51a7e;
  };

  CityAmbience() : CityAmbience(Def()) {}
  explicit CityAmbience(Def def) : def_(def), rng_(def.seed) {}

  bool night() const { return night_; }
  int birdCalls() const { return birdCalls_; }
  engine::AudioSource* city() const { return city_.get(); }
  engine::AudioSource* insects() const { return insects_.get(); }
  engine::AudioSource* birds() const { return birds_.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Switch(bool night);
  engine::AudioSource& Source();

  Def def_;
  engine::AudioSynth::Random rng_;
  engine::Ref<engine::AudioSource> city_;
  engine::Ref<engine::AudioSource> insects_;
  engine::Ref<engine::AudioSource> birds_;
  ClipCache* clips_ = nullptr;  // the world's, bound once in Awake
  bool night_ = false;
  bool started_ = false;
  float nextBird_ = 0.0f;  // s until the next call by day
  int birdCalls_ = 0;
};

}  // namespace game
