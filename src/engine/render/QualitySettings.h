#pragma once
#include <string>
#include <vector>

namespace engine {

// The graphics level the player picked (0 lowest … 6 highest, 3 by default). The render distance
// is not here: game code sets the camera's far clip from the catalog for the same level. What the
// front end changes per level is below.
class QualitySettings {
 public:
  static constexpr int kLevels = 7;
  static int GetQualityLevel();
  // Out-of-range levels are clamped into 0..6.
  static void SetQualityLevel(int level);
  static const std::vector<std::string>& names();

  // Lamps (spot and point lights) lit per frame, nearest first.
  static int maxLamps();
  static bool blobShadows();
  static void Reset();
};

}  // namespace engine
