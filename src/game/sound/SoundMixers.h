#pragma once

namespace engine {
class AudioMixerGroup;
}

namespace game {

// The game's two mixers, whose "volume" the settings window turns and the pause silences: one for
// the interface and the city around the player, one for every vehicle's sounds (the bus's engine,
// horn, doors and tyres, the traffic's hums and horns).
class SoundMixers {
 public:
  static constexpr const char* kGame = "Game";
  static constexpr const char* kVehicle = "Vehicle";
  // The master groups sources route to.
  static engine::AudioMixerGroup& Game();
  static engine::AudioMixerGroup& Vehicle();
};

}  // namespace game
