#pragma once
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The turn about +Y that faces +Z along `dir` seen from above: angleAxis(atan2(dir.x, dir.z), Y),
// worked out from the half-angle forms without trigonometry, for things turned every frame (the
// traffic's cars, the minimap's camera). A direction straight up or down gives no turn.
inline glm::quat YawToward(const glm::vec3& dir) {
  float n = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  if (!(n > 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  float c = dir.z / n, s = dir.x / n;
  float ch, sh;
  // Each form is used where it does not lose precision: near a half turn the cosine is tiny.
  if (c > -0.5f) {
    ch = std::sqrt(0.5f * (1.0f + c));
    sh = s / (2.0f * ch);
  } else {
    sh = std::copysign(std::sqrt(0.5f * (1.0f - c)), s);
    ch = s / (2.0f * sh);
  }
  return glm::quat(ch, 0.0f, sh, 0.0f);
}

}  // namespace engine
