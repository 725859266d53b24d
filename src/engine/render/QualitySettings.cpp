/*
 * Holds one quality level for the whole program, starting at 3, and derives the lamp limit and
 * blob shadows from it on each call.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {
int& Level() {
  static int level = 3;
  return level;
}
}  // namespace

int QualitySettings::GetQualityLevel() { return Level(); }
// Clamping keeps the level a valid index for the lamp table below.
void QualitySettings::SetQualityLevel(int level) { Level() = std::clamp(level, 0, kLevels - 1); }
void QualitySettings::Reset() { Level() = 3; }

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> n = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra", "Best"};
  return n;
}

int QualitySettings::maxLamps() {
  static const int lamps[kLevels] = {2, 2, 4, 4, 6, 8, 8};
  return lamps[Level()];
}
bool QualitySettings::blobShadows() { return Level() >= 1; }

}  // namespace engine
