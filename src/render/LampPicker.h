#pragma once
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/render/Frustum.h"

namespace engine {
class Light;
}

namespace render {

// Chooses the few lamps a camera's frame is lit by: those whose light reaches into the view, the
// ones whose reach comes nearest the camera first, so the bus's long beams come before a street
// lamp beside it and both before lamps down the road. The last ones chosen fade out as the next
// in line draws level, so a lamp passed by does not switch its pool off in one frame.
class LampPicker {
 public:
  // One lamp as the lit shader takes it.
  struct Lamp {
    glm::vec4 pos{0.0f};    // xyz, range
    glm::vec4 dir{0.0f};    // forward, cos of the outer half angle (-1: point light)
    glm::vec4 color{0.0f};  // rgb × intensity, cos of the inner half angle
    glm::vec4 shape{0.0f};  // beam (1) or pool (0), sine of the cut-off over the lamp's level
  };
  // Metres of reach over which the last lamps chosen fade before they give way.
  static constexpr float kFadeBand = 8.0f;
  // Lamp intensities are in the vehicle scale (about 20 for a low beam); a beam's light is
  // focused, so the same intensity carries more light along it.
  static constexpr float kIntensityScale = 1.0f / 16.0f;
  static constexpr float kBeamGain = 2.2f;

  // Fills `out` with up to `max` of the enabled point and spot lights and returns how many.
  int Pick(const std::vector<engine::Light*>& lights, const glm::vec3& eye, float far, const engine::Frustum& view,
           int max, Lamp* out);

  // The shader's view of one light, its brightness times `weight`.
  static Lamp Convert(const engine::Light& light, float weight);

 private:
  std::vector<std::pair<float, const engine::Light*>> candidates_;  // kept to allocate once
};

}  // namespace render
