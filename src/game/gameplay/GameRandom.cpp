#include "game/gameplay/GameRandom.h"

#include <cmath>

namespace game {

float GameRandom::Range(float min, float max) {
  if (max <= min) return min;
  // nextafter makes the top end reachable, as the game's fare range includes it.
  std::uniform_real_distribution<float> dist(min, std::nextafter(max, max + 1.0f));
  float v = dist(engine_);
  return v > max ? max : v;
}

int GameRandom::Range(int min, int max) {
  if (max <= min + 1) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(engine_);
}

}  // namespace game
