#pragma once
#include <any>
#include <string>

namespace game {

// Every way out of a drive goes the same way: the clock back to normal speed, the loading screen,
// the banner away, an interstitial, and the next scene once it closes (at once when none is ready).
class DriveExit {
 public:
  // `args` goes with the load (a restart's or the next route's DriveChoice).
  static void Leave(const std::string& scene, std::any args = {});
};

}  // namespace game
