/*
 * Keeps an image's fill fraction within 0 to 1 and copies its settings into the draw item.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIDrawList.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through, as comparisons with NaN are false; the old amount stays.
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::FillDrawItem(UIDrawItem& item, const UIRect&) const {
  item.kind = UIDrawKind::Image;
  item.sprite = sprite;
  item.filled = type == Type::Filled;
  item.fillMethod = fillMethod;
  item.fillOrigin = fillOrigin;
  item.fillClockwise = fillClockwise;
  item.fillAmount = fillAmount_;
  item.preserveAspect = preserveAspect;
}

}  // namespace engine
