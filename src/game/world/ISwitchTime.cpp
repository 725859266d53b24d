/*
 * Draws switch delays from one random generator, seeded on first use and shared by all callers.
 */
#include "game/world/ISwitchTime.h"

#include <random>

namespace game {

float ISwitchTime::RandomDelay() {
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_real_distribution<float>(1.0f, 5.0f)(random);
}

}  // namespace game
