#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A reflection probe as scene data: which baked cube map it holds and how strongly it tints
// reflections. The front end reads the active probe's intensity to scale its cheap sky reflection;
// maps switch day and night probes by activating their objects.
class ReflectionProbe : public Component {
 public:
  ~ReflectionProbe() override;

  std::string bakedTexture;  // name of the baked cube map
  float intensity = 1.0f;
  bool night = false;
  int importance = 1;

  // The enabled probe on an active object with the highest importance (null if none).
  static ReflectionProbe* active();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
