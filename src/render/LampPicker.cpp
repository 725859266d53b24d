/*
 * Picks the lamps that light a camera's frame and packs them for the shader. Pick filters the
 * lights, sorts them by reach, and passes the nearest to Convert with a fade weight.
 */
#include "render/LampPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Transform.h"
#include "engine/render/Light.h"

namespace render {

LampPicker::Lamp LampPicker::Convert(const engine::Light& l, float weight) {
  Lamp lamp;
  glm::vec3 p = l.transform().position(), f = glm::normalize(l.transform().forward());
  // Half of 1 to 179 degrees stays below 90, so the cosine remains positive.
  float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
  bool spot = l.type == engine::LightType::Spot;
  bool beam = spot && l.falloff == engine::Light::Falloff::Beam;
  lamp.pos = glm::vec4(p, l.range);
  // No cosine is below -1, so a point light's cone takes in every direction.
  lamp.dir = glm::vec4(f, spot ? std::cos(half) : -1.0f);
  float gain = l.intensity * kIntensityScale * (beam ? kBeamGain : 1.0f) * weight;
  lamp.color = glm::vec4(l.color * gain, spot ? std::cos(half * 0.7f) : 1.0f);
  // A sine never exceeds 1, so 2 means no cut-off.
  float cutoff = l.cutoffAngle >= 90.0f ? 2.0f : std::sin(glm::radians(std::max(l.cutoffAngle, -89.0f)));
  lamp.shape = glm::vec4(beam ? 1.0f : 0.0f, cutoff, 0.0f, 0.0f);
  return lamp;
}

int LampPicker::Pick(const std::vector<engine::Light*>& lights, const glm::vec3& eye, float far,
                     const engine::Frustum& view, int max, Lamp* out) {
  candidates_.clear();
  for (const engine::Light* l : lights) {
    if (l->type == engine::LightType::Directional || l->intensity <= 0.0f || l->range <= 0.0f) continue;
    glm::vec3 p = l->transform().position();
    // How far from the eye its light begins: negative when the eye is inside its reach.
    float reach = glm::distance(p, eye) - l->range;
    if (reach > far || !view.Overlaps(p, l->range)) continue;
    candidates_.push_back({reach, l});
  }
  std::sort(candidates_.begin(), candidates_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  const int count = std::clamp(static_cast<int>(candidates_.size()), 0, std::max(max, 0));
  // Reach of the first lamp left out; infinity when all fit, which disables fading.
  const float next =
      count < static_cast<int>(candidates_.size()) ? candidates_[count].first : std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    // With the next lamp at 6, one at 2 gets (6 - 2) / 8 = 0.5. Lamps trading places at the limit
    // are both at 0, so the swap is not seen.
    float weight = std::isinf(next) ? 1.0f : std::clamp((next - candidates_[i].first) / kFadeBand, 0.0f, 1.0f);
    out[i] = Convert(*candidates_[i].second, weight);
  }
  return count;
}

}  // namespace render
