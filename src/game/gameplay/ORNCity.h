#pragma once

namespace game {

// The city's night flag for the whole process: set when a drive places its route, read by the
// lighting and the traffic.
class ORNCity {
 public:
  static inline bool isNight = false;
};

}  // namespace game
