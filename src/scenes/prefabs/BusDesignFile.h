#pragma once
#include <string>
#include <vector>

#include "scenes/prefabs/BusDesign.h"

namespace scenes::prefabs {

// Reads the catalog's bus designs from content/buses.json (format in docs/content-format.md):
// one object per vehicle id with its body, running gear, cabin, paint, mass and the car
// controller's tuning on base parts. A design with a missing, misspelt or out-of-range value is
// left out whole and named in `problems` ("file:line: what is wrong"), so no bus is built from
// half its numbers.
class BusDesignFile {
 public:
  static constexpr const char* kFileName = "buses.json";

  static std::vector<BusDesign> Parse(const std::string& text, const std::string& source,
                                      std::vector<std::string>& problems);
  // Reads `contentDir`/buses.json; a missing or unreadable file is a problem too.
  static std::vector<BusDesign> Load(const std::string& contentDir, std::vector<std::string>& problems);
};

}  // namespace scenes::prefabs
