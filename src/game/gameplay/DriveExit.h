#pragma once
#include <string>

namespace game {

// Every way out of a drive goes the same way: the clock back to normal speed, the loading screen,
// the banner away, an interstitial, and the next scene once it closes (at once when none is ready).
class DriveExit {
 public:
  static void Leave(const std::string& scene);
};

}  // namespace game
