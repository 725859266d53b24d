#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/ReflectionProbe.h"

namespace game {

// Gives the reflection probe on its object the cube map baked for this map.
class ORNProbe : public engine::Component {
 public:
  std::string probe;
  engine::Ref<engine::ReflectionProbe> me;

 protected:
  void Awake() override {
    me = GetComponent<engine::ReflectionProbe>();
    if (me) me->bakedTexture = probe;
  }
};

}  // namespace game
