#pragma once
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/ReflectionProbe.h"

namespace game {

// Gives the reflection probe on its object the cube map baked for this map.
class ORNProbe : public engine::Component {
 public:
  struct Def {
    std::string probe;  // the baked cube map's name
  };

  ORNProbe() = default;
  explicit ORNProbe(Def def) : def_(std::move(def)) {}
  const Def& def() const { return def_; }

 protected:
  void Awake() override {
    probe_ = GetComponent<engine::ReflectionProbe>();
    if (probe_) probe_->bakedTexture = def_.probe;
  }

 private:
  Def def_;
  engine::Ref<engine::ReflectionProbe> probe_;
};

}  // namespace game
