#pragma once
#include <cstdint>
#include <string>

namespace game {

// The game's "now" (device clock moved onto the server's clock as last measured) and the
// duration format of the countdowns.
class Game {
 public:
  static std::int32_t CurrentUnixTime();
  // "HH:MM:SS" of the magnitude of `time` seconds; whole days are dropped (25 h is 01:00:00).
  static std::string HourFormat(int time);
};

}  // namespace game
