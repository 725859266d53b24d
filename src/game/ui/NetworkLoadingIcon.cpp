#include "game/ui/NetworkLoadingIcon.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void NetworkLoadingIcon::OnEnable() {
  if (!image_) image_ = GetComponent<engine::Image>();
  engine::Ref<engine::Image> target(image_);
  pulse_ = engine::Tween::Value(gameObject(), 0.2f, 1.0f, 1.0f,
                                [target](float a) {
                                  if (target) target->color.a = a;
                                })
               .SetLoops(-1, engine::LoopType::PingPong)
               .SetIgnoreTimeScale();  // the spinner keeps pulsing over a paused drive
}

void NetworkLoadingIcon::OnDisable() {
  // Each enable starts its own pulse; without this a re-shown spinner would run two at once.
  pulse_.Cancel();
}

}  // namespace game
