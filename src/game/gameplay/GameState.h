#pragma once
#include <cstdint>

namespace game {

// Where a drive stands. Pausing is not a state: it stops the game clock and the drive stays
// PLAYING.
enum class GameState : std::int32_t {
  LOADING = 0,
  PLAYING = 1,
  PAUSED = 2,
  END = 3,
};

}  // namespace game
