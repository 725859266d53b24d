#pragma once
#include <cstdint>

#include "engine/Prefab.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioMixerGroup;
}

namespace traffic {

// What the built-in cars sound like: the game hands its clips down, this layer makes none. A car
// without a clip is silent in that respect.
struct TrafficCarSounds {
  engine::AudioClipPtr engine;  // a looping hum, pitched with the revs
  engine::AudioClipPtr horn;
  engine::AudioMixerGroup* output = nullptr;  // where both go; null: straight out
};

// The built-in street cars, made from boxes: a saloon, a hatchback, a van and a pickup, each in
// several paints. A car is one body mesh (colours baked into its vertices, one shared material)
// plus a lamp mesh that is only shown with the lights on, so 25 cars stay cheap to draw. Every
// car carries a kinematic Rigidbody and a BoxCollider on the "Traffic" layer and a
// TrafficVehicle with its size.
class TrafficCarFactory {
 public:
  static constexpr int kTypes = 4;
  static constexpr int kPaints = 8;
  // The prefab of one type and paint (indices wrap), heard with `sounds`.
  static engine::Prefab Prefab(int type, int paint, const TrafficCarSounds& sounds = {});
};

}  // namespace traffic
