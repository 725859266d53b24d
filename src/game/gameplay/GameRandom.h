#pragma once

namespace game {

// The drive's random numbers (fares, figures, the way a passenger walks off).
class GameRandom {
 public:
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform in [min, max): max itself is never drawn; min when the range is empty.
  static int Range(int min, int max);
  static void Seed(unsigned seed);
};

}  // namespace game
