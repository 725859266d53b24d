#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A soft dark patch on the ground under a vehicle or a person: cheaper than real shadows and
// enough to show where things stand. It lies flat at the object's height plus `heightOffset`,
// turns with the object's heading, and is `size` (x across, y along) world units big.
class BlobShadow : public Component {
 public:
  explicit BlobShadow(glm::vec2 size = glm::vec2(1.0f)) : size(size) {}
  ~BlobShadow() override;

  glm::vec2 size{1.0f};
  float heightOffset = 0.02f;
  float opacity = 0.55f;

  static const std::vector<BlobShadow*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
