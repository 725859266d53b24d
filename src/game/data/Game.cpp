/*
 * Shifts the device clock by the stored offset and formats second counts as clock text.
 */
#include "game/data/Game.h"

#include <cstdio>
#include <cstdlib>

#include "game/data/Gen.h"
#include "game/data/save/Prefs.h"

namespace game {

std::int32_t Game::CurrentUnixTime() {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(Gen::UnixTime()) + Prefs::DiffTime());
}

std::string Game::HourFormat(int time) {
  // Widened before taking the magnitude, because INT_MIN has no positive counterpart in 32 bits.
  long long t = std::llabs(static_cast<long long>(time));
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (t / 3600) % 24, (t / 60) % 60, t % 60);
  return text;
}

}  // namespace game
