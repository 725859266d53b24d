#pragma once
#include <random>

namespace game {

// The drive's random numbers (fares, figures, the way a passenger walks off). One source per
// world, kept in its context (`context().Get<GameRandom>()`), so two worlds never draw from each
// other's; seeded from the device unless a run seeds it for a repeatable drive.
class GameRandom {
 public:
  GameRandom() : engine_(std::random_device{}()) {}

  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [min, max): max itself is never drawn; min when the range is empty.
  int Range(int min, int max);
  void Seed(unsigned seed) { engine_.seed(seed); }

 private:
  std::mt19937 engine_;
};

}  // namespace game
