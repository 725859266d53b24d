#pragma once
#include "engine/Component.h"
#include "engine/anim/Tween.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

// The network spinner's pulse: while enabled, the image's alpha breathes between 0.2 and 1 and
// back, one second each way, leaving its colour alone.
class NetworkLoadingIcon : public engine::Component {
 public:
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Image* image_ = nullptr;  // the image on this object, found on the first enable
  engine::Tween pulse_;
};

}  // namespace game
