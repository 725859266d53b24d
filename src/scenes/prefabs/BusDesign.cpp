#include "scenes/prefabs/BusDesign.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "scenes/prefabs/BusDesignFile.h"

namespace scenes::prefabs {

float BusDesign::doorZ() const {
  // Just behind the front wheels on the bonneted buses; right behind the front axle on the coach,
  // whose door opens beside the driver.
  return style == Style::Coach ? wheelZFront() - 0.75f : windscreenZ() - 0.55f;
}

const std::vector<BusDesign>& BusDesigns::All() {
  // Read once: the prefabs registered at start-up keep their own copies.
  static const std::vector<BusDesign> designs = [] {
    std::vector<std::string> problems;
    std::vector<BusDesign> read = BusDesignFile::Load(engine::Paths::ContentPath(), problems);
    for (const std::string& p : problems) engine::Log::Error("BusDesigns: " + p);
    return read;
  }();
  return designs;
}

const BusDesign* BusDesigns::ForCar(int carId) {
  for (const BusDesign& s : All())
    if (s.carId == carId) return &s;
  return nullptr;
}

}  // namespace scenes::prefabs
