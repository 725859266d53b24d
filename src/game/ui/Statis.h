#pragma once
#include <string>

namespace game {

// The language the game speaks this run, as a two-letter code ("id" or "en"). The start-up scene
// sets it from the "lang" preference before anything is translated.
struct Statis {
  static inline std::string Lang = "id";
};

}  // namespace game
