#pragma once
#include <string_view>

namespace engine {

// Robert Penner's easing curves: each maps progress 0…1 to an eased 0…1 (Back and Elastic
// overshoot in between). Every curve gives exactly 0 at 0 and exactly 1 at 1.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace engine
